#pragma once
#include <string_view>
#include <vector>

#include "scenes/levelpack/LevelPack.h"
#include "tools/levelmaker/Lexicon.h"

// How hard a level is, as one whole number of points, so levels can be compared and ordered.
//
// A level is the work of finding every one of its words, so its difficulty is the sum of its words' efforts.
// A word's effort is its length less one (a two-letter word 1, a seven-letter word 6: each letter more
// is one more choice on the wheel) times how uncommon the word is: 2 for SCOWL's size 10 and the
// two-letter words, 3 for size 20, 4 for size 35. A word the lexicon does not know counts as size 35.
//
// So more rows, longer words and rarer words each make a level harder: TAS (AS AT SAT) scores 8,
// a seven-letter wheel with twenty words of everyday English about 150.
namespace levelpack {

// The effort of one word (any case), from its length and its smallest SCOWL size in the lexicon.
int wordEffort(std::string_view word, const Lexicon& lexicon);

// The sum of the level's word efforts.
int difficulty(const Level& level, const Lexicon& lexicon);

std::vector<int> difficulties(const std::vector<Level>& levels, const Lexicon& lexicon);

}  // namespace levelpack
