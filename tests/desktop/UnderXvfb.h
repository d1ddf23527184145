#pragma once
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

/// Whether this process is the copy that rerunUnderXvfb started.
inline bool underXvfb(const char* flag) { return std::getenv(flag) != nullptr; }

/// Runs this test program again in a virtual screen (Xvfb) with `flag` set, for the tests `filter`
/// names. Its exit status: 0 when they passed; -1 when xvfb-run is missing (the caller skips).
inline int rerunUnderXvfb(const char* flag, const std::string& filter, const std::string& screen) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return -1;
    const std::filesystem::path runtimeDir =
        std::filesystem::temp_directory_path() / ("quillorn-xdg-" + std::to_string(::getpid()) + "-" + flag);
    std::filesystem::create_directories(runtimeDir);
    ::chmod(runtimeDir.c_str(), 0700);
    const std::string cmd = "env " + std::string(flag) + "=1 SDL_VIDEODRIVER=x11 XDG_RUNTIME_DIR=" + runtimeDir.string() +
                            " xvfb-run -a -s '-screen 0 " + screen + "' " +
                            std::filesystem::read_symlink("/proc/self/exe").string() + " --gtest_filter=" + filter +
                            " --gtest_brief=1";
    const int status = std::system(cmd.c_str());
    std::filesystem::remove_all(runtimeDir);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace testsupport
