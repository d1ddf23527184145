#include "tools/levelmaker/Difficulty.h"

#include <gtest/gtest.h>

#include "tools/levelmaker/WordRanks.h"

namespace {

levelpack::Lexicon lexicon() {
    levelpack::Lexicon lex;
    lex.familiar = {{"sat", 10}, {"tea", 10}, {"eat", 20}, {"ate", 35}, {"seat", 10}, {"east", 20}, {"teas", 35}};
    lex.twoLetter = {"as", "at"};
    lex.ranks = {{"sat", 900}, {"tea", 2000}, {"eat", 10954}, {"ate", 60000}, {"seat", 1500}, {"east", 400}, {"teas", 200000}};
    return lex;
}

// Rank 2000 or commoner weighs 2, rank 60000 weighs 4, and between them the weight follows the logarithm.
TEST(Difficulty, EachWordCountsItsLengthLessOneTimesHowUncommonItIs) {
    const levelpack::Lexicon lex = lexicon();
    struct Case {
        const char* word;
        int effort;  // tenths
    };
    for (const Case& c : {Case{"AS", 1 * 20}, Case{"sat", 2 * 20}, Case{"TEA", 2 * 20}, Case{"EAT", 2 * 30},
                          Case{"ATE", 2 * 40}, Case{"SEAT", 3 * 20}, Case{"EAST", 3 * 20},
                          Case{"TEAS", 3 * 40},  // beyond the familiar ranks
                          Case{"TASE", 3 * 40},  // unknown
                          Case{"", 0}})
        EXPECT_EQ(levelpack::wordEffort(c.word, lex), c.effort) << c.word;
    // An inflection borrows its base's rank only when its own is too rare to be hidden.
    levelpack::Lexicon inflected = lex;
    inflected.familiar.emplace("eats", 20);
    inflected.ranks["eats"] = 100000;
    EXPECT_EQ(levelpack::uncommonness("eats", inflected), 30);
    inflected.ranks["eats"] = 160000;
    EXPECT_EQ(levelpack::uncommonness("eats", inflected), 40);
}

TEST(Difficulty, GrowsWithRowsLengthsAndRarity) {
    const levelpack::Lexicon lex = lexicon();
    const levelpack::Level easy{"TAS", {"AS", "AT", "SAT"}};
    EXPECT_EQ(levelpack::difficulty(easy, lex), 2 + 2 + 4);
    const levelpack::Level moreRows{"TAES", {"ATE", "EAT", "SAT", "TEA"}};
    const levelpack::Level longerWords{"TAES", {"ATE", "EAT", "SAT", "TEA", "EAST", "SEAT", "TEAS"}};
    EXPECT_LT(levelpack::difficulty(easy, lex), levelpack::difficulty(moreRows, lex));
    EXPECT_LT(levelpack::difficulty(moreRows, lex), levelpack::difficulty(longerWords, lex));
    // Same lengths and rows, rarer words.
    EXPECT_LT(levelpack::difficulty({"TAES", {"SAT", "TEA", "SEAT"}}, lex), levelpack::difficulty({"TAES", {"ATE", "EAT", "TEAS"}}, lex));
    EXPECT_EQ(levelpack::difficulties({easy, moreRows}, lex), (std::vector<int>{8, 8 + 6 + 4 + 4}));
}

}  // namespace
