// The game's executable: a desktop window by default, the headless runner with --headless, and a
// picture of the last frame with --screenshot.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/Game.h"
#include "app/game/HeadlessGame.h"
#include "platform/Devices.h"
#include "platform/headless/HeadlessDevices.h"
#include "scenes/AdViews.h"

#ifdef QUILLORN_HAS_DESKTOP
#include "app/game/Keyboard.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Layout.h"
#include "platform/sdl/Desktop.h"
#include "platform/sdl/DesktopDevices.h"
#include "platform/openal/OpenAlAudio.h"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: quillorn [--data-dir DIR] [--seed N]\n"
    "       quillorn --headless [--data-dir DIR] [--seed N] [--script FILE|-]\n"
    "       quillorn --screenshot FILE.png [--data-dir DIR] [--seed N] [--script FILE|-]\n"
    "\n"
    "  (no mode)          play in a window\n"
    "  --headless         play a script with no window and no sound, at 60 frames per second;\n"
    "                     the script comes from --script, or standard input\n"
    "  --screenshot FILE  run the script if one is given, then save the last frame as a PNG\n"
    "  --data-dir DIR     keep progress and settings in DIR instead of the app data folder\n"
    "  --seed N           seed the game's random numbers (shuffles, hints) for repeatable play\n"
    "  --script FILE|-    the headless script; - reads standard input\n"
    "  --help             show this help\n";

struct Args {
    bool headless = false;
    bool help = false;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::string> script;
    std::filesystem::path dataDir;
    std::optional<std::uint64_t> seed;
};

// Returns the parsed flags, or an error message.
std::optional<Args> parse(int argc, char** argv, std::string& error) {
    Args args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (flag == "--help" || flag == "-h") {
            args.help = true;
        } else if (flag == "--headless") {
            args.headless = true;
        } else if (flag == "--data-dir") {
            const std::optional<std::string> v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            args.dataDir = *v;
        } else if (flag == "--seed") {
            const std::optional<std::string> v = value();
            if (!v) return std::nullopt;
            // Digits only: stoull alone would skip blanks and wrap " -5" round to a huge seed.
            const bool digits = !v->empty() && std::all_of(v->begin(), v->end(), [](char c) { return c >= '0' && c <= '9'; });
            std::uint64_t seed = 0;
            try {
                if (digits) seed = std::stoull(*v);
            } catch (const std::exception&) {
                seed = 0;  // out of range
            }
            if (!digits || (seed == 0 && v->find_first_not_of('0') != std::string::npos)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" + *v + "\"";
                return std::nullopt;
            }
            args.seed = seed;
        } else if (flag == "--script") {
            const std::optional<std::string> v = value();
            if (!v) return std::nullopt;
            args.script = *v;
        } else if (flag == "--screenshot") {
            const std::optional<std::string> v = value();
            if (!v) return std::nullopt;
            args.screenshot = std::filesystem::path(*v);
        } else {
            error = "unknown option " + std::string(flag);
            return std::nullopt;
        }
    }
    if (args.headless && args.screenshot) {
        error = "--headless and --screenshot are two modes; pick one";
        return std::nullopt;
    }
    if (args.script && !args.headless && !args.screenshot) {
        error = "--script needs --headless or --screenshot";
        return std::nullopt;
    }
    return args;
}

// Runs the script named on the command line (standard input for "-" or, headless, when none is
// named). Returns the runner's exit status, or 2 when the file cannot be read.
int runNamedScript(quillorn::Game& game, const std::optional<std::string>& script, bool stdinByDefault) {
    if (!script && !stdinByDefault) return 0;
    if (!script || *script == "-") return quillorn::runScript(game, std::cin, std::cout);
    // A folder or a device (say /dev/zero) is no script: refuse it rather than read nothing or forever.
    std::error_code error;
    const std::filesystem::file_status kind = std::filesystem::status(*script, error);
    if (std::filesystem::is_directory(kind)) {
        std::cerr << "quillorn: the script " << *script << " is a folder, not a file\n";
        return 2;
    }
    if (std::filesystem::is_character_file(kind) || std::filesystem::is_block_file(kind) ||
        std::filesystem::is_socket(kind)) {
        std::cerr << "quillorn: the script " << *script << " is a device, not a file\n";
        return 2;
    }
    std::ifstream file(*script);
    if (!file) {
        std::cerr << "quillorn: cannot read script " << *script << "\n";
        return 2;
    }
    return quillorn::runScript(game, file, std::cout);
}

// The exit status of a run whose progress did not all reach the disk.
constexpr int kExitUnsaved = 3;

// Writes what is still waiting as the game ends and names every file that could not be written, so a
// player whose folder was full or read-only knows what this run lost. Returns the run's exit status.
int finishSaves(quillorn::Game& game, int status) {
    const std::vector<std::string> unsaved = game.finishSaves();
    if (unsaved.empty()) return status;
    std::cerr << "quillorn: progress not saved, the last changes to these files are lost:\n";
    for (const std::string& line : unsaved) std::cerr << "  " << line << "\n";
    return kExitUnsaved;
}

#ifdef QUILLORN_HAS_DESKTOP
// The window's keys go by their SDL names, the same names the headless runner's `key` takes.
std::optional<quillorn::KeyPress> keyPress(const sdl::KeyEvent& e) {
    if (e.repeat) return std::nullopt;  // holding a letter must not run along the wheel
    return quillorn::keyNamed(SDL_GetKeyName(e.key), (e.mod & KMOD_CTRL) != 0, (e.mod & KMOD_ALT) != 0);
}

// The game is made while the window opens (see sdl::runDesktop). The sound device opens at the
// player's first press or key, before the game hears of it, so the press's own sound plays; a game
// left alone holds no device (nor its mixer). Muted, it waits for the first sound asked for after the
// sound is switched back on. The device outlives the game that plays through it.
int playInWindow(const quillorn::GameOptions& gameOptions) {
    std::optional<quillorn::Game> game;
    // Opened at a press or a sound, when the game is there: a missing device is said to its log.
    openal::DeferredAudio audio([&game] { return openal::OpenAlAudio::openDevice(game->runtime().platform().log); });
    sdl::DesktopOptions options;
    options.onKey = [&game](const sdl::KeyEvent& e) {
        const std::optional<quillorn::KeyPress> press = keyPress(e);
        return press && game->keyboard().handle(*press);
    };
    // The wheel scrolls the list under the mouse, unless a card lies over it.
    options.onScroll = [&game](eng::Vec2 at, float dyPixels) { game->keyboard().scrollByWheel(at, dyPixels); };
    options.onFirstPress = [&game, &audio] {
        if (!game->runtime().platform().audio.muted) audio.prepare();
    };
    const int status = sdl::runDesktop([&]() -> eng::Runtime& {
        game.emplace(gameOptions, sdl::desktopDevices(adviews::simulated()));
        game->boot();
        game->runtime().platform().audio.backend = &audio;
        return game->runtime();
    }, options);
    const int finished = game ? finishSaves(*game, status) : status;
    game.reset();  // before the sound device it plays through
    return finished;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Args> args = parse(argc, argv, error);
    if (!args) {
        std::cerr << "quillorn: " << error << "\n" << kUsage;
        return 2;
    }
    if (args->help) {
        std::cout << kUsage;
        return 0;
    }
#ifndef QUILLORN_HAS_DESKTOP
    if (!args->headless) {
        std::cerr << "quillorn: this build has no window or pictures; use --headless\n";
        return 2;
    }
#endif
    try {
        quillorn::GameOptions options;
        options.dataDir = args->dataDir;
        options.seed = args->seed;
#ifdef QUILLORN_HAS_DESKTOP
        if (!args->headless && !args->screenshot) {
            // A player who starts the game twice gets a second window that says it saves nothing.
            options.playWithoutSavingWhenInUse = true;
            return playInWindow(options);
        }
#endif
        quillorn::Game game(options, quillorn::headlessDevices(adviews::simulated()));
        game.boot();
        if (args->headless) return finishSaves(game, runNamedScript(game, args->script, true));
#ifdef QUILLORN_HAS_DESKTOP
        if (args->screenshot) {
            const int status = runNamedScript(game, args->script, false);
            if (!sdl::renderScreenshot(game.runtime(), *args->screenshot)) return 1;
            return finishSaves(game, status);
        }
#endif
    } catch (const std::runtime_error& e) {
        std::cerr << "quillorn: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
