#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

/// What a shell command printed (standard output and error, interleaved) and its exit status.
struct Ran {
    int status = -1;
    std::string output;
};

inline Ran runShell(const std::string& command) {
    Ran ran;
    const std::string wrapped = "{ " + command + "\n} 2>&1";
    FILE* pipe = ::popen(wrapped.c_str(), "r");
    if (!pipe) return ran;
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) ran.output.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ran;
}

/// The game's executable of this build.
inline std::string gameProgram() { return std::string(QUILLORN_BINARY_DIR) + "/app/quillorn"; }

}  // namespace testsupport
