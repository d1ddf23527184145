#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

/// A fresh, empty folder for one test, removed with everything in it afterwards. It lives in memory
/// (/dev/shm) where the machine has such a folder, so the game's flushed saves cost no disk flushes
/// there; else under the system's temporary folder. Crash checks that need a real disk use their own.
class TempDir {
public:
    TempDir() {
        std::string pattern = (base() / "quillorn-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

private:
    static std::filesystem::path base() {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        if (std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK | X_OK) == 0) return shm;
        return std::filesystem::temp_directory_path();
    }

    std::filesystem::path m_path;
};

}  // namespace testsupport
