#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/levelpack/Wheels.h"

// How common a word is, as its rank in a list of English words ordered by use (1 = the commonest). The
// level tool hides only words within kFamiliarRank, or inflections of such words, and weighs a word's
// difficulty by its rank.
//
// The ranks come from the npm package popular-english-words (ISC licence), its author's count of every
// word in English Wikipedia; content/word-ranks.txt keeps the ranks of the words levels may hide.
namespace levelpack {

inline constexpr int kFamiliarRank = 60000;     // a hidden word, or the base of a hidden inflection, ranks this high
inline constexpr int kInflectionRank = 150000;  // an inflection that borrows its base's rank must itself rank this high
inline constexpr int kWheelWordRank = 30000;    // a full-wheel word ranks this high (or its base does)
inline constexpr int kCommonRank = 2000;        // words this common weigh least in a level's difficulty
inline constexpr std::size_t kLongestRanked = kMostLetters;  // the longest wheel's letters: no longer word is ranked

// The words of popular-english-words' words.js, commonest first: every '...' string of the array, in order.
// error says what is wrong with a file that holds no such list.
std::vector<std::string> wordsOfPopularList(std::string_view jsText, std::string& error);

// content/word-ranks.txt: '#' comment lines, then "word rank" a line. Bad lines go to errors with their number.
std::map<std::string, int> parseRanks(std::string_view text, std::vector<std::string>& errors);
std::string formatRanks(const std::map<std::string, int>& ranks, const std::vector<std::string>& notes);

// The words `word` may be a regular inflection of, among the known ones: -s, -es, -ies, -d, -ed, -er, -est,
// -ing, with a final e dropped, a consonant doubled or a y turned to i undone; -es only after s, x, z, ch,
// sh and o, and no bare one-vowel stem ending in one consonant before -ed, -er, -est or -ing (HOPED is no
// form of hop).
std::vector<std::string> regularBases(const std::string& word, const std::function<bool(const std::string&)>& known);

}  // namespace levelpack
