#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The level pack as the game and the level tool both read it: one line per level, "WHEEL: WORD WORD ...".
namespace levelpack {

// Letters and words are uppercase A–Z; letters are in wheel order, words by length then alphabetically.
struct Level {
    std::string letters;
    std::vector<std::string> words;
    friend bool operator==(const Level&, const Level&) = default;
};

// level counts from 1; 0 means the pack as a whole (unreadable file, no levels at all). line is the
// file's line the level was read from (parse fills it), 0 for levels not read from text.
struct Fault {
    int level = 0;
    std::string message;
    int line = 0;
    friend bool operator==(const Fault&, const Fault&) = default;
};

struct Pack {
    std::vector<Level> levels;
    std::vector<Fault> faults;
};

// How many words the game's controller can show for a wheel of this many letters; 0 if it cannot show one.
int flagsFor(int letterCount);

// Reads the text format and validates it; faults come in level order, syntax faults first for their level.
Pack parse(std::string_view text);

// Reads (a regular file of at most kMaxContentFileBytes) and parses a file; an unreadable, oversized or
// irregular file gives no levels and one Fault{0, ...} saying so.
Pack loadFile(const std::filesystem::path& file);

// Everything wrong with these levels, each fault naming its level.
std::vector<Fault> validate(const std::vector<Level>& levels);

// Writes the text format with the standard header; parse(format(x)).levels == x.
std::string format(const std::vector<Level>& levels);

// Same, with extra '#' lines (given without the '#') after the standard header line.
std::string format(const std::vector<Level>& levels, const std::vector<std::string>& notes);

// One line for a person: "level 12 (line 14): word \"TAE\" ..." or "pack: ...".
std::string describe(const Fault& f);

// Puts words in game order: shorter first, then alphabetical (the order a level's words must have).
void sortForGame(std::vector<std::string>& words);

// The wheel's letters sorted, so two wheels with the same letters compare equal.
std::string letterSet(std::string_view letters);

}  // namespace levelpack
