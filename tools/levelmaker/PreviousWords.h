#pragma once
#include <string>
#include <vector>

#include "scenes/levelpack/LevelPack.h"

// content/previous-words.txt: the word lists an older pack gave the levels the current pack changes. A
// progress file keeps one found flag per word, in the order of its level's list; with the older list the
// game can tell which words those flags meant and carry them over to the new list by word.
namespace levelpack {

struct PreviousLevel {
    int number;                      // 1-based
    std::vector<std::string> words;  // the older pack's list, in its order
};

// Each level of the older pack whose word list the newer one changes (or drops), in level order.
std::vector<PreviousLevel> previousWords(const std::vector<Level>& older, const std::vector<Level>& newer);

// '#' lines from notes, then "N: WORD WORD ..." a level.
std::string formatPreviousWords(const std::vector<PreviousLevel>& levels, const std::vector<std::string>& notes);

// The older pack's word lists again: the newer pack's, with each listed level's older list put back.
std::vector<std::vector<std::string>> olderWordLists(const std::vector<Level>& newer, const std::vector<PreviousLevel>& previous);

// Reads the file back; a malformed line is an error naming its line number.
std::vector<PreviousLevel> parsePreviousWords(const std::string& text, std::vector<std::string>& errors);

}  // namespace levelpack
