#include "engine/io/FolderLock.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

FolderLock FolderLock::take(const std::filesystem::path& lockFile) {
    FolderLock lock;
    // O_NOFOLLOW: a link planted at the name is refused, never locked (or created) through.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        lock.m_reason = "cannot open " + lockFile.string() + ": " + std::generic_category().message(errno);
        return lock;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        lock.m_reason = lockFile.string() + " is not a plain file";
        return lock;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            lock.m_state = State::InUse;
        } else {
            lock.m_reason = "cannot lock " + lockFile.string() + ": " + std::generic_category().message(error);
        }
        return lock;
    }
    lock.m_fd = fd;
    lock.m_state = State::Held;
    return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_state(std::exchange(other.m_state, State::Unavailable)),
      m_reason(std::move(other.m_reason)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_state = std::exchange(other.m_state, State::Unavailable);
        m_reason = std::move(other.m_reason);
    }
    return *this;
}

// Closing the descriptor drops the lock; the file stays, so the next start reuses it.
FolderLock::~FolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace eng
