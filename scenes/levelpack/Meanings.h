#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// content/meanings.txt, the short meaning of every word a level hides, as the game and the level tool
// both read it: one word a line, "WORD: text", '#' lines are comments. The level tool writes it
// (quillorn-levels meanings); the game shows a found word's line on its card.
namespace levelpack {

// A card has room for about three lines of plain text.
inline constexpr std::size_t kMeaningMaxLength = 120;

// The notes at the top of content/meanings.txt.
inline const std::vector<std::string> kMeaningsNotes = {
    "Quillorn word meanings: one hidden word a line, \"WORD: meaning\", shown on a found word's card.",
    "Made by: quillorn-levels meanings content/levels.txt > content/meanings.txt (content/README.md)",
    "from WordNet 3.0 (WordNet-LICENSE), the sense tagged most often first, and own-meanings.txt."};

struct Meanings {
    std::map<std::string, std::string> byWord;  // uppercase word -> its meaning
    std::vector<std::string> errors;            // "line N: ..." for each line that was left out
};

// The card draws printable ASCII only.
bool isCardText(std::string_view s);

// Reads the text format. A bad line (no "WORD: ", a word not A-Z, an empty, over-long or non-ASCII text,
// a word given twice) is reported and skipped; the good lines are kept.
Meanings parseMeanings(std::string_view text);

// The text format: the '#' notes (given without the '#'), then one line a word in alphabetical order.
std::string formatMeanings(const std::map<std::string, std::string>& byWord, const std::vector<std::string>& notes);

}  // namespace levelpack
