#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

// content/previous-words.txt: the word lists that levels had before the pack last changed them, so
// saves made then keep every word they found. '#' comment lines, then "N: WORD WORD ..." for each
// changed level N, its old words in their old order (the order of its progress file's found flags).
namespace levelpack {

struct PreviousWords {
    std::map<int, std::vector<std::string>> byLevel;  // level number (from 1) -> its old words
    std::vector<std::string> errors;                  // "line N: ..." for each line that was left out
};

// Reads the text format. A bad line (no "N: ", a level given twice, a word not A-Z, no word) is
// reported and skipped.
PreviousWords parsePreviousWords(std::string_view text);

}  // namespace levelpack
