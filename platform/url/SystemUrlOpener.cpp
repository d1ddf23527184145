#include "platform/url/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/io/Log.h"

extern char** environ;

namespace quillorn {

namespace {

// Addresses go to another program as one argument; refuse only what could never be an address.
bool plausibleUrl(std::string_view url) {
    if (url.empty() || url.size() > 8192) return false;
    if (url.front() == '-') return false;  // would read as an option of the opener
    return std::none_of(url.begin(), url.end(), [](char c) { return c == '\0' || c == '\n' || c == '\r'; });
}

}  // namespace

SystemUrlOpener::SystemUrlOpener(std::string program) : m_program(std::move(program)) {}

SystemUrlOpener::~SystemUrlOpener() { reap(); }

void SystemUrlOpener::reap() {
    std::erase_if(m_children, [](int pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // Gone (or never ours, ECHILD): stop tracking it. Zero: still running.
        return done != 0;
    });
}

void SystemUrlOpener::open(std::string_view url) {
    reap();
    const std::string address(url);
    if (!plausibleUrl(address)) {
        eng::Log::write("Not opening an address that is not one: \"" + address.substr(0, 80) + "\"");
        return;
    }
    std::vector<char*> argv = {m_program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, m_program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        eng::Log::write("Could not open " + address + ": " + m_program + ": " + std::strerror(err));
        return;
    }
    m_children.push_back(static_cast<int>(pid));
}

}  // namespace quillorn
