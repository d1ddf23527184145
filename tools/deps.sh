# Installs what building, playing and testing need, and only what is missing.
# Sourced by ./run and ./test; everything it prints goes to standard error.

QUILLORN_PACKAGES=(
  g++ cmake ninja-build pkg-config git       # toolchain
  libgtest-dev                                # tests
  libsdl2-dev libsdl2-ttf-dev libopenal-dev   # desktop window, text and sound
  nlohmann-json3-dev                          # level pack format
  scowl wordnet-base                          # word lists the level tool reads
  xvfb xauth                                  # the real-window smoke test
  clang libclang-rt-14-dev                    # the libFuzzer targets (fuzz preset)
  emscripten fonttools python3-brotli         # the web page: compiler, web fonts cut to the game's letters
  chromium                                    # the browser tests
)

# Installs the named packages, or the whole list above when none is named.
quillorn_install_deps() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${QUILLORN_PACKAGES[@]}")
  local missing=()
  local pkg
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "Please install as root: apt-get install ${missing[*]}" >&2; return 1; }
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update >&2 || return 1
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" >&2
}

# The browser tests' node packages. npm comes from Debian unless the machine already has one.
quillorn_install_node_deps() {
  local dir="$QUILLORN_ROOT/tests/web"
  if ! command -v npm >/dev/null 2>&1; then
    quillorn_install_deps nodejs npm || return 1
  fi
  if [ ! -f "$dir/node_modules/.package-lock.json" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    echo "Installing the browser tests' node packages" >&2
    (cd "$dir" && npm ci --no-audit --no-fund >&2) || return 1
  fi
}

# Configures on first use and rebuilds what changed; quiet when nothing did.
quillorn_build() {
  local preset=$1
  local dir="$QUILLORN_ROOT/build/$preset"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" -S "$QUILLORN_ROOT" >&2 || return 1
  fi
  cmake --build "$dir" >&2
}
