#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace levelpack {

// The largest content file the game reads (the level pack, the word meanings, the bonus words): each is
// well under a megabyte, so anything past this is not ours and is refused unread.
inline constexpr std::size_t kMaxContentFileBytes = 8u << 20;

// A content file's whole text, or nullopt with `error` saying why in a line for a person: missing or
// unreadable, a folder, not a regular file (a FIFO or a device is never opened for reading, so it
// cannot block or stream forever), or larger than kMaxContentFileBytes. Never reads past that limit.
std::optional<std::string> readContentFile(const std::filesystem::path& file, std::string& error);

}  // namespace levelpack
