#include "tools/levelmaker/NearCopies.h"

#include <gtest/gtest.h>

#include "tools/levelmaker/LevelMaker.h"

namespace {

TEST(NearCopies, ThreeQuartersOfAllTheirWordsInCommon) {
    const levelpack::Level four{"TSOP", {"OPT", "POT", "TOP", "STOP"}};
    struct Case {
        const char* name;
        levelpack::Level other;
        bool near;
    };
    for (const Case& c : {Case{"the same words", {"TPOS", {"OPT", "POT", "TOP", "STOP"}}, true},
                          Case{"one word less", {"TOPX", {"OPT", "POT", "TOP"}}, true},  // 3 of 4
                          Case{"two words more", {"STOPYA", {"OPT", "POT", "TOP", "STOP", "TOY", "TAP"}}, false},  // 4 of 6
                          Case{"half in common", {"TOPA", {"OPT", "POT", "APT", "PAT"}}, false},
                          Case{"nothing in common", {"CAT", {"ACT", "CAT"}}, false}}) {
        EXPECT_EQ(levelpack::nearCopies(four, c.other), c.near) << c.name;
        EXPECT_EQ(levelpack::nearCopies(c.other, four), c.near) << c.name;
        levelpack::NearCopies taken;
        taken.add({"ACTS", {"ACT", "CAT", "SAT"}});
        taken.add(four);
        EXPECT_EQ(taken.copyOf(c.other), c.near ? std::optional<std::size_t>(1) : std::nullopt) << c.name;
    }
}

TEST(NearCopies, AuditNamesTheLaterLevelAndTheEarlierOne) {
    levelpack::Lexicon lex;
    for (const char* w : {"opt", "pot", "top", "stop", "post", "spot", "tops", "pots"}) lex.familiar.emplace(w, 10);
    const levelpack::LevelRules rules(lex);
    const std::vector<levelpack::Level> levels = {{"PTOS", {"OPT", "POT", "TOP", "POST", "POTS", "SPOT", "STOP", "TOPS"}},
                                                  {"PTO", {"OPT", "POT", "TOP"}}};
    EXPECT_EQ(levelpack::nearCopyPairs(levels).size(), 0u);  // 3 of 8
    const std::vector<levelpack::Level> copies = {levels[1], {"TOP", {"OPT", "POT", "TOP"}}};
    const auto pairs = levelpack::nearCopyPairs(copies);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0], (std::pair<std::size_t, std::size_t>{0, 1}));
    bool named = false;
    for (const levelpack::Fault& f : levelpack::auditLevels(copies, rules))
        named = named || (f.level == 2 && f.message.find("with level 1") != std::string::npos);
    EXPECT_TRUE(named);
}

}  // namespace
