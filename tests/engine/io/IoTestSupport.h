#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Platform.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "support/TempDir.h"

namespace iotest {

using TempDir = testsupport::TempDir;

/// A log that keeps its lines: hand log() (or storage()) to the code under test, then read lines().
/// Made on a platform object, it is that platform's log while alive, and the one before comes back after.
class LogCapture {
public:
    LogCapture() : m_log([this](std::string_view line) { m_lines.emplace_back(line); }) {}
    explicit LogCapture(eng::Platform& platform) : LogCapture() {
        m_platform = &platform;
        m_before = std::exchange(platform.log, m_log);
    }
    ~LogCapture() {
        if (m_platform) m_platform->log = std::move(m_before);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const eng::Log& log() const { return m_log; }
    /// Writes without faults, logging here.
    eng::Storage storage() const { return {.log = &m_log}; }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
    eng::Log m_log;
    eng::Platform* m_platform = nullptr;
    eng::Log m_before;
};

/// Thrown by a fault hook to stand for the process dying at that instant.
struct SimulatedCrash {};

/// A write-fault hook that "crashes" at one step; storage() hands it to the write under test.
class CrashAt {
public:
    explicit CrashAt(eng::WriteStep step)
        : m_hook([step](eng::WriteStep now) {
              if (now == step) throw SimulatedCrash{};
          }) {}
    CrashAt(const CrashAt&) = delete;
    CrashAt& operator=(const CrashAt&) = delete;
    const eng::WriteFaultHook& hook() const { return m_hook; }
    /// Crashes at the step; log lines go to `log` (nullptr: standard error).
    eng::Storage storage(const eng::Log* log = nullptr) const { return {.log = log, .writeFault = &m_hook}; }

private:
    eng::WriteFaultHook m_hook;
};

inline std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

inline void writeRaw(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string readRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const char* stepName(eng::WriteStep step) {
    switch (step) {
        case eng::WriteStep::CreatedTemp: return "CreatedTemp";
        case eng::WriteStep::WrotePart: return "WrotePart";
        case eng::WriteStep::WroteAll: return "WroteAll";
        case eng::WriteStep::Flushed: return "Flushed";
        case eng::WriteStep::Renamed: return "Renamed";
    }
    return "?";
}

inline constexpr eng::WriteStep kAllSteps[] = {eng::WriteStep::CreatedTemp, eng::WriteStep::WrotePart,
                                               eng::WriteStep::WroteAll, eng::WriteStep::Flushed,
                                               eng::WriteStep::Renamed};

}  // namespace iotest
