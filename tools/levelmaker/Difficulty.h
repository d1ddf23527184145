#pragma once
#include <string_view>
#include <vector>

#include "scenes/levelpack/LevelPack.h"
#include "tools/levelmaker/Lexicon.h"

// How hard a level is, as one whole number of points, so levels can be compared and ordered.
//
// A level is the work of finding every one of its words, so its difficulty is the sum of its words' efforts.
// A word's effort is its length less one (a two-letter word 1, a seven-letter word 6: each letter more
// is one more choice on the wheel) times how uncommon the word is, from 2 to 4: 2 for a word within rank
// kCommonRank (WordRanks.h) and the two-letter words, rising with the logarithm of the word's rank to 4 at
// kFamiliarRank; 4 for a word with no rank. Without ranks, SCOWL's sizes 10, 20 and 35 give 2, 3 and 4.
//
// So more rows, longer words and rarer words each make a level harder: TAS (AS AT SAT) scores 8,
// a seven-letter wheel with twenty everyday words about 150.
namespace levelpack {

// How uncommon the word (any case) is, in tenths: 20 to 40.
int uncommonness(std::string_view word, const Lexicon& lexicon);

// The effort of one word, in tenths of a point: its length less one times its uncommonness.
int wordEffort(std::string_view word, const Lexicon& lexicon);

// The sum of the level's word efforts, rounded to whole points.
int difficulty(const Level& level, const Lexicon& lexicon);

std::vector<int> difficulties(const std::vector<Level>& levels, const Lexicon& lexicon);

}  // namespace levelpack
