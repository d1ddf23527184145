#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Log;
class Runtime;
}  // namespace eng

// The bonus words found in a level: "bonus<scene index>.txt" in the app data folder, beside the
// level's progress file, one upper-case word a line in the order they were found.
namespace bonusfile {

// A bonus word is at most as long as the largest wheel, with room to spare for other packs.
inline constexpr std::size_t kMaxWordLength = 15;
// A level's wheel spells a few hundred words at most; anything far larger is not one of ours.
inline constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::filesystem::path path(const std::filesystem::path& dataDir, int sceneIndex);
std::vector<std::uint8_t> encode(const std::vector<std::string>& words);
// The words of a file's bytes, or nullopt with `why` set when they are not a file the game writes:
// every line A-Z, 1 to kMaxWordLength letters, ending in a newline, no word twice.
std::optional<std::vector<std::string>> decode(std::string_view bytes, std::string& why);

// What a level found in its file.
struct Loaded {
    std::vector<std::string> words;
    // False when the file is damaged and could not be moved aside: saving would destroy it, so the
    // level plays on without saving its bonus words.
    bool writable = true;
};
// Reads the file of level `sceneIndex` (a save still waiting in the runtime's queue first). A missing
// file is no bonus word; a damaged one is logged and moved aside, and the level starts with none.
Loaded load(const eng::Runtime& rt, int sceneIndex);
// The same from a folder with no runtime (the start-up work on the saves), logging to `log`.
Loaded load(const std::filesystem::path& dataDir, int sceneIndex, const eng::Log& log);
// Hands the file to the runtime's save queue, written atomically at the end of the frame.
void save(eng::Runtime& rt, int sceneIndex, const std::vector<std::string>& words);

// The running scene's file: its level's, or the daily puzzle's of its date; and the same calls by file.
std::filesystem::path filePath(const eng::Runtime& rt);
Loaded load(const eng::Runtime& rt, const std::filesystem::path& file);
void save(eng::Runtime& rt, const std::filesystem::path& file, const std::vector<std::string>& words);

}  // namespace bonusfile
