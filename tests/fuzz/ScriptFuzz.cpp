// Feeds arbitrary scripts to the headless runner on a fresh game each time (its own data folder in
// memory, a fixed seed, a pack of ten shipped levels: scenes 1-2 have three letters, 3-4 four, and so
// on up to 9-10 with seven). The runner must never crash or throw; it stops with exactly one
// "> error: line N: ..." as its last line when and only when it reports failure, and every `state`
// and `settings` line it prints is JSON.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/Game.h"
#include "app/game/HeadlessGame.h"
#include "platform/headless/HeadlessDevices.h"
#include "scenes/AdViews.h"
#include "app/monkey/MonkeyPlayer.h"

namespace {

// Enough for a few levels' worth of play, little enough that one input takes milliseconds.
constexpr long long kMaxFrames = 600;

std::filesystem::path freshFolder() {
    std::error_code ec;
    const char* base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/quillorn-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

std::filesystem::path g_pack;

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const std::filesystem::path folder = freshFolder();  // the pack's own, for the whole run
    g_pack = folder / "levels.txt";
    std::ofstream(g_pack) << quillorn::fewShippedLevels(2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = freshFolder();
    int status = 0;
    std::string output;
    {
        quillorn::GameOptions options;
        options.dataDir = folder;
        options.seed = 1;
        options.levelPack = g_pack;
        quillorn::Game game(options, quillorn::headlessDevices(adviews::simulated()));
        game.boot();
        std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
        std::ostringstream out;
        status = quillorn::runScript(game, script, out, kMaxFrames);
        output = out.str();
    }
    std::filesystem::remove_all(folder);

    if (status != 0 && status != 1) std::abort();
    std::istringstream lines(output);
    std::string line, last;
    int errors = 0;
    while (std::getline(lines, line)) {
        if (startsWith(line, "> error: line ")) ++errors;
        for (std::string_view json : {"> state ", "> settings "}) {
            if (startsWith(line, json) && !nlohmann::json::accept(line.substr(json.size()))) std::abort();
        }
        last = line;
    }
    if (errors != (status == 1 ? 1 : 0) || (status == 1 && !startsWith(last, "> error: line "))) std::abort();
    return 0;
}
