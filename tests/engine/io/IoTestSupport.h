#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "support/TempDir.h"

namespace iotest {

using TempDir = testsupport::TempDir;

/// Collects every log line while alive, then puts the default sink back.
class LogCapture {
public:
    LogCapture() {
        eng::Log::setSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    ~LogCapture() { eng::Log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

/// Thrown by a fault hook to stand for the process dying at that instant.
struct SimulatedCrash {};

/// Installs a hook that "crashes" at one step; always cleared again so other tests write normally.
class CrashAt {
public:
    explicit CrashAt(eng::WriteStep step) {
        eng::setWriteFaultHook([step](eng::WriteStep now) {
            if (now == step) throw SimulatedCrash{};
        });
    }
    ~CrashAt() { eng::setWriteFaultHook({}); }
    CrashAt(const CrashAt&) = delete;
    CrashAt& operator=(const CrashAt&) = delete;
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
