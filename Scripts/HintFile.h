#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Runtime;
}

// What a level keeps of its hints between visits: "hints<scene index>.txt" in the app data folder,
// beside the level's progress file. A text file, one entry a line:
//   "<WORD> <slot>"   letter <slot> (from 0) of the hidden word WORD, not found yet, is open: "CAT 2"
//                     is its T. Named by its word, a letter follows it to another row when the
//                     level's word list changes, and goes when the word leaves the list.
//   "waiting bought"  a hint paid with coins that waits for its letter to be picked
//   "waiting video"   a hint earned with a video that waits the same way
// Written through the runtime's save queue, so atomically at the end of the frame like every save.
namespace hintfile {

enum class Waiting { none, bought, video };

struct Revealed {
    std::string word;  // in capitals
    int slot = 0;
    bool operator==(const Revealed&) const = default;
};

struct Hints {
    std::vector<Revealed> revealed;
    Waiting waiting = Waiting::none;
    bool empty() const { return revealed.empty() && waiting == Waiting::none; }
    bool operator==(const Hints&) const = default;
};

// The running level's file, and the file of the level in scene `sceneIndex`.
std::filesystem::path filePath(const eng::Runtime& rt);
std::filesystem::path filePath(const eng::Runtime& rt, int sceneIndex);

std::string encode(const Hints& hints);

struct Decoded {
    Hints hints;
    std::vector<std::string> faults;  // "line N: why", one per line that is not an entry
};
// Takes every well-formed line; a letter named twice keeps the first, a second "waiting" line is a
// fault.
Decoded decode(std::string_view text);

// Hands the file to the save queue. With nothing to keep and no file (on disk or waiting) it writes
// nothing, so a level never hinted has no file.
void save(eng::Runtime& rt, const Hints& hints);
// The running level's kept hints, the waiting save first. A file that cannot be read, or lines that
// are not entries, are logged once with the file's name; the good entries are kept.
Hints load(const eng::Runtime& rt);

}  // namespace hintfile
