# The web build: Debian's emscripten with its built-in libraries only (ports download at build time
# and fail offline). Header-only host libraries are reached through a folder of their own, because
# adding the host's /usr/include would put its C library in front of emscripten's.
set(QUILLORN_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${QUILLORN_HOST_INCLUDE})
if(NOT EXISTS ${QUILLORN_HOST_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${QUILLORN_HOST_INCLUDE}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${QUILLORN_HOST_INCLUDE})
# find_package(nlohmann_json) elsewhere finds the target above already defined and keeps it.
set(nlohmann_json_DIR /usr/share/cmake/nlohmann_json CACHE PATH "nlohmann_json's CMake files" FORCE)

# emscripten's libc++ has its coroutines under <experimental/coroutine> (see engine/timing/Routine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# emscripten's JavaScript optimiser needs Debian's node modules, whichever node is on PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The page is downloaded before it plays: the smallest code (-Oz, in the preset) and link-time
# optimisation across the libraries, which drops what no one calls (about an eighth of the wasm).
add_compile_options(-flto)
add_link_options(-flto)
