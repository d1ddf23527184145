#pragma once
#include <filesystem>
#include <string>

namespace eng {

/// One writer per data folder: an exclusive advisory lock (flock) on a lock file in it, held for the
/// life of this object. The kernel drops the lock when the process ends in any way, a crash or a
/// kill included, so it can never be left stuck. Move-only.
class FolderLock {
public:
    enum class State {
        Held,         // this process is the folder's one writer
        InUse,        // another process holds the lock
        Unavailable,  // no lock could be made (a read-only folder, a file system without locks)
    };

    /// Opens (creating it, never following a link) the lock file and tries to lock it without waiting.
    static FolderLock take(const std::filesystem::path& lockFile);

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    State state() const { return m_state; }
    /// Unavailable: the system's reason, for the log.
    const std::string& reason() const { return m_reason; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
    std::string m_reason;
};

}  // namespace eng
