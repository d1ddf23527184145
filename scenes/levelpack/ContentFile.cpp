#include "scenes/levelpack/ContentFile.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace levelpack {

std::optional<std::string> readContentFile(const std::filesystem::path& file, std::string& error) {
    const auto fail = [&](const std::string& why) -> std::optional<std::string> {
        error = file.string() + " " + why;
        return std::nullopt;
    };
    // O_NONBLOCK: opening a FIFO with no writer must not wait; it is refused just below.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail("cannot be read: " + std::generic_category().message(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail("cannot be read: " + std::generic_category().message(errno));
    if (S_ISDIR(info.st_mode)) return fail("is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return fail("is not a plain file (a device, a pipe or a socket)");
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxContentFileBytes)
        return fail("is larger than " + std::to_string(kMaxContentFileBytes) + " bytes");
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail("cannot be read: " + std::generic_category().message(errno));
        }
        if (got == 0) break;
        // The file may grow while it is read: the limit holds all the same.
        if (text.size() + static_cast<std::size_t>(got) > kMaxContentFileBytes)
            return fail("is larger than " + std::to_string(kMaxContentFileBytes) + " bytes");
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace levelpack
