#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Runtime;
}

// A level's saved progress: "player<scene index>.fun" in the app data folder, one .NET binary object
// stream holding the board's `<Board>+PlayerData` record (found flags, then the score).
namespace progress {

// The assembly display name written into every progress file; reading accepts any name.
inline constexpr std::string_view kLibraryName = "Quillorn, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct Record {
    std::vector<bool> bools;
    std::int32_t score = 0;
};

// The running level's file, and the file of the level in scene `sceneIndex`.
std::filesystem::path levelFilePath(const eng::Runtime& rt);
std::filesystem::path levelFilePath(const eng::Runtime& rt, int sceneIndex);
// The file's bytes for a record of the class `<board>+PlayerData`.
std::vector<std::uint8_t> encode(std::string_view board, const Record& record);
// Hands the file to the runtime's save queue, which writes it atomically (temporary file, flush, rename)
// at the end of the frame; a failure is logged once, the old file kept and the write tried again.
void save(eng::Runtime& rt, std::string_view board, const Record& record);

// What load found in the running level's file.
struct Loaded {
    std::optional<Record> record;
    // False when the file is damaged and could not be moved aside: saving would then destroy it, so
    // the level plays on without saving.
    bool writable = true;
    // True when the record was mended (a score that disagreed with its flags, flags past the level's
    // words): the level saves the mended record at once, so the next start finds it whole.
    bool repaired = false;
};
// Reads the running level's file. Missing: logs "File not found". A file that is not a complete record
// of this board with `flagCount` flags is logged with its reason and moved aside, so it is kept for the
// player and never overwritten by the next save. A record whose score is not its number of found flags is
// moved aside the same way, and the level goes on from the flags, its score their count. Flags at
// `wordCount` and past it belong to no word and are read as false.
Loaded load(const eng::Runtime& rt, std::string_view board, std::size_t flagCount, std::size_t wordCount);
// For each scene below sceneCount, whether its level was won and left through its Continue, which leaves
// a record without a found flag (a found word always leaves one set). Only reads: a damaged file is the
// level's to keep aside.
std::vector<bool> levelsWonAndContinued(const eng::Runtime& rt, int sceneCount);
// The found flags in the progress file at `path`, of whichever board wrote it, or nullopt when there is
// no such file or it is not a whole record the game writes (a score that is not its flags' count is not).
// Only reads: a damaged file is its own board's to keep aside.
std::optional<std::vector<bool>> foundFlags(const eng::Runtime& rt, const std::filesystem::path& path);

}  // namespace progress
