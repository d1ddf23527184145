#include "engine/io/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/Log.h"

namespace eng {

namespace {

/// Closes the descriptor on every exit, including a simulated crash thrown by the hook.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    /// Returns the errno of a failed close (0 on success): on some filesystems that is where write errors surface.
    int close() {
        if (m_fd < 0) return 0;
        int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

std::string errnoText(int error) { return std::generic_category().message(error); }

WriteFailure failureLine(const std::filesystem::path& path, std::string_view what, int error) {
    std::string line = "Could not save ";
    line += path.string();
    line += ": ";
    line += errnoText(error);
    line += " (";
    line += what;
    line += ")";
    return {std::move(line), error};
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size, int& error) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// After a rename the folder entry itself must reach the disk too, or a crash could bring the old name back.
int syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

}  // namespace

std::optional<WriteFailure> tryWriteFileAtomically(const std::filesystem::path& path,
                                                  std::span<const std::uint8_t> bytes, const Storage& storage,
                                                  FolderFlushes* later) {
    if (path.empty() || !path.has_filename()) return failureLine(path, "no file name given", EINVAL);
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";

    const WriteFaultHook* hook = storage.writeFault && *storage.writeFault ? storage.writeFault : nullptr;
    // The hook's injected error, or 0: the step goes on.
    auto step = [hook](WriteStep s) -> int {
        if (!hook) return 0;
        try {
            (*hook)(s);
        } catch (const InjectedWriteError& injected) {
            return injected.error;
        }
        return 0;
    };

    std::filesystem::path temp = path;
    temp += ".tmp";
    // Whatever sits at the temp name (a crashed write's leftovers, or a link planted to redirect the
    // write) goes first; O_EXCL | O_NOFOLLOW then refuses anything that appears there meanwhile.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return failureLine(path, "clearing " + temp.string(), errno);
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.valid()) return failureLine(path, "creating " + temp.string(), errno);
    auto fail = [&](std::string_view what, int error) -> std::optional<WriteFailure> {
        fd.close();
        ::unlink(temp.c_str());
        return failureLine(path, what, error);
    };
    if (int injected = step(WriteStep::CreatedTemp)) return fail("creating " + temp.string(), injected);

    // Written in two halves so the hook can stop the write with a partial temp file on disk.
    int error = 0;
    std::size_t half = bytes.size() / 2;
    if (!writeAll(fd.get(), bytes.data(), half, error)) return fail("writing " + temp.string(), error);
    if (int injected = step(WriteStep::WrotePart)) return fail("writing " + temp.string(), injected);
    if (!writeAll(fd.get(), bytes.data() + half, bytes.size() - half, error)) {
        return fail("writing " + temp.string(), error);
    }
    if (int injected = step(WriteStep::WroteAll)) return fail("writing " + temp.string(), injected);

    if (::fsync(fd.get()) != 0) return fail("flushing " + temp.string(), errno);
    if (int closeError = fd.close(); closeError != 0) return fail("closing " + temp.string(), closeError);
    if (int injected = step(WriteStep::Flushed)) return fail("flushing " + temp.string(), injected);

    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("moving " + temp.string() + " into place", errno);
    step(WriteStep::Renamed);  // too late to fail: the new content is in place

    // The new content is in place whatever happens now; a folder that cannot be synced only costs durability.
    FolderFlushes now;
    (later ? *later : now).insert(folder);
    flushFolders(now, storage);
    return std::nullopt;
}

void flushFolders(FolderFlushes& folders, const Storage& storage) {
    for (const std::filesystem::path& folder : folders) {
        if (int syncError = syncFolder(folder); syncError != 0 && syncError != EINVAL) {
            storage.logLine(
                failureLine(folder, "flushing the folder; the last saves may not survive a power cut", syncError).line);
        }
    }
    folders.clear();
}

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         const Storage& storage) {
    std::optional<WriteFailure> failure = tryWriteFileAtomically(path, bytes, storage);
    if (failure) storage.logLine(failure->line);
    return !failure;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid()) return std::nullopt;
    struct stat info {};
    // Only regular files: a FIFO would block and a device could stream forever.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) return std::nullopt;

    std::vector<std::uint8_t> data;
    data.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[16384];
    for (;;) {
        ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        auto n = static_cast<std::size_t>(got);
        if (n > maxBytes - data.size()) return std::nullopt;
        if (data.size() + n > data.capacity()) {
            // The file grew since fstat; grow by doubling but never past the caller's limit.
            std::size_t wanted = std::max(data.size() + n, data.capacity() * 2);
            data.reserve(std::min(wanted, maxBytes));
        }
        data.insert(data.end(), chunk, chunk + n);
    }
    return data;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    constexpr int kMaxAttempts = 10000;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        std::filesystem::path target = path;
        target += attempt == 0 ? std::string(".damaged") : ".damaged." + std::to_string(attempt);
#ifdef RENAME_NOREPLACE
        // RENAME_NOREPLACE makes "never overwrite an earlier one" hold even against a concurrent mover.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return target;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
#endif
        // A filesystem (or C library: the web's) without RENAME_NOREPLACE: check first, which is only racy against another mover.
        struct stat existing {};
        if (::lstat(target.c_str(), &existing) == 0) continue;
        if (errno != ENOENT) return std::nullopt;
        if (::rename(path.c_str(), target.c_str()) == 0) return target;
        return std::nullopt;
    }
    return std::nullopt;
}

int clearStaleTemps(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& isOwnFile) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return 0;
    int removed = 0;
    constexpr std::string_view kTemp = ".tmp";
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(kTemp) || !isOwnFile(std::string_view(name).substr(0, name.size() - kTemp.size()))) continue;
        struct stat info {};
        // lstat: a link is removed as a link, never followed to what it names.
        if (::lstat(it->path().c_str(), &info) != 0) continue;
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace eng
