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

// Only web pages over https leave the game; an address goes to the opener as one argument.
bool openable(std::string_view url) {
    if (url.size() > 8192 || url.rfind("https://", 0) != 0) return false;
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

SystemUrlOpener::SystemUrlOpener(std::string program, eng::Log log)
    : m_program(std::move(program)), m_log(std::move(log)) {}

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
    if (!openable(address)) {
        m_log.write("Not opening " + eng::Log::quoted(address, 80) + ": only https addresses are opened");
        return;
    }
    std::vector<char*> argv = {m_program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, m_program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        m_log.write("Could not open " + address + ": " + m_program + ": " + std::strerror(err));
        return;
    }
    m_children.push_back(static_cast<int>(pid));
}

}  // namespace quillorn
