/*
 * Pins the difficulty score to hand-worked numbers: a word's effort is its length less one, times
 * a rarity factor, and a level's difficulty is the sum over its words.
 */
#include "tools/levelmaker/Difficulty.h"

#include <gtest/gtest.h>

namespace {

// Sizes 10, 20 and 35 lead to the factors 2, 3 and 4 in the cases below; a listed two-letter word
// gets 2.
levelpack::Lexicon lexicon() {
    levelpack::Lexicon lex;
    lex.familiar = {{"sat", 10}, {"tea", 10}, {"eat", 20}, {"ate", 35}, {"seat", 10}, {"east", 20}, {"teas", 35}};
    lex.twoLetter = {"as", "at"};
    return lex;
}

TEST(Difficulty, EachWordCountsItsLengthLessOneTimesHowUncommonItIs) {
    const levelpack::Lexicon lex = lexicon();
    struct Case {
        const char* word;
        int effort;
    };
    for (const Case& c : {Case{"AS", 1 * 2}, Case{"sat", 2 * 2}, Case{"EAT", 2 * 3}, Case{"ATE", 2 * 4},
                          Case{"SEAT", 3 * 2}, Case{"EAST", 3 * 3}, Case{"TEAS", 3 * 4},
                          Case{"TASE", 3 * 4},  // unknown: as rare as the rarest familiar words
                          Case{"", 0}})
        EXPECT_EQ(levelpack::wordEffort(c.word, lex), c.effort) << c.word;
}

TEST(Difficulty, GrowsWithRowsLengthsAndRarity) {
    const levelpack::Lexicon lex = lexicon();
    const levelpack::Level easy{"TAS", {"AS", "AT", "SAT"}};
    EXPECT_EQ(levelpack::difficulty(easy, lex), 2 + 2 + 4);
    const levelpack::Level moreRows{"TAES", {"ATE", "EAT", "SAT", "TEA"}};
    const levelpack::Level longerWords{"TAES", {"ATE", "EAT", "SAT", "TEA", "EAST", "SEAT", "TEAS"}};
    // The three totals are 8, 22 and 49: EAST, SEAT and TEAS add 9 + 6 + 12 to moreRows.
    EXPECT_LT(levelpack::difficulty(easy, lex), levelpack::difficulty(moreRows, lex));
    EXPECT_LT(levelpack::difficulty(moreRows, lex), levelpack::difficulty(longerWords, lex));
    // Same lengths and rows, rarer words.
    EXPECT_LT(levelpack::difficulty({"TAES", {"SAT", "TEA", "SEAT"}}, lex), levelpack::difficulty({"TAES", {"ATE", "EAT", "TEAS"}}, lex));
    // ATE 8, EAT 6, SAT 4 and TEA 4 make the 22, and the results keep the order of the levels
    // passed in.
    EXPECT_EQ(levelpack::difficulties({easy, moreRows}, lex), (std::vector<int>{8, 4 + 6 + 8 + 4}));
}

}  // namespace
