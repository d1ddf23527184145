// The monkey player's full run: quillorn-monkey [--frames N] [--seed S]. Plays in a fresh data folder
// (in memory where the machine has /dev/shm), prints what it did and every broken invariant, and exits
// non-zero when any broke.
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/monkey/MonkeyPlayer.h"

int main(int argc, char** argv) {
    quillorn::MonkeyOptions options;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view arg = argv[i];
        char* end = nullptr;
        const long long value = i + 1 < argc ? std::strtoll(argv[i + 1], &end, 10) : -1;
        if (value < 1 || *end != '\0' || (arg != "--frames" && arg != "--seed")) {
            std::fprintf(stderr, "usage: quillorn-monkey [--frames N] [--seed S]\n");
            return 2;
        }
        if (arg == "--frames")
            options.frames = value;
        else
            options.seed = static_cast<std::uint64_t>(value);
    }
    std::error_code ec;
    const char* base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
    std::string folder = std::string(base) + "/quillorn-monkey-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    options.dataDir = folder;
    const auto started = std::chrono::steady_clock::now();
    const quillorn::MonkeyReport report = quillorn::playMonkey(options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::filesystem::remove_all(folder, ec);

    std::printf("%lld frames in %.1f s, seed %llu, %lld words found, %lld file checks\n", report.frames, seconds,
                static_cast<unsigned long long>(options.seed), report.wordsFound, report.filesChecked);
    std::printf("actions:");
    for (const auto& [what, n] : report.actions) std::printf(" %s %lld", what.c_str(), n);
    std::printf("\nframes by scene:");
    for (const auto& [what, n] : report.sceneFrames) std::printf(" %s %lld,", what.c_str(), n);
    std::printf("\n");
    for (const std::string& failure : report.failures) std::printf("FAILED %s\n", failure.c_str());
    return report.failures.empty() ? 0 : 1;
}
