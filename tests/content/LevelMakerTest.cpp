#include "tools/levelmaker/LevelMaker.h"

#include <gtest/gtest.h>

#include <algorithm>

using levelpack::Fault;
using levelpack::Level;

namespace {

// A lexicon small enough to know by heart: CAT's and TEA's letters, and one blocked word.
levelpack::Lexicon smallLexicon() {
    levelpack::Lexicon lex;
    for (const char* w : {"act", "cat", "ate", "eat", "tea", "pea", "ape", "cap", "pac", "crap", "rap", "par"})
        lex.familiar.emplace(w, 10);
    lex.familiar.emplace("tac", 35);
    lex.twoLetter = {"at", "pa"};
    lex.blocked = {"crap", "tac"};
    lex.notWords = {"apt"};  // taken out of familiar when the lexicon is loaded, so never listed there
    return lex;
}

// Joins the faults into one text, so a failed assertion shows what was actually reported.
std::string allOf(const std::vector<Fault>& faults) {
    std::string out;
    for (const Fault& f : faults) out += levelpack::describe(f) + "\n";
    return out;
}

TEST(LevelRules, HidesEveryTraceableFamiliarWordAndTwoLetterWordsOnlyOnThreeLetterWheels) {
    const levelpack::Lexicon lex = smallLexicon();
    const levelpack::LevelRules rules(lex);
    // "tac" is familiar but blocked, so it is never hidden.
    EXPECT_EQ(rules.hiddenWords("TCA"), (std::vector<std::string>{"at", "act", "cat"}));
    // The fourth letter drops "at", which the three-letter wheel above did hide.
    EXPECT_EQ(rules.hiddenWords("TCAE"), (std::vector<std::string>{"act", "ate", "cat", "eat", "tea"}));
    EXPECT_EQ(rules.blockedWordOn("TCA"), "tac");
    EXPECT_EQ(rules.blockedWordOn("PRCA"), "crap");
    EXPECT_FALSE(rules.blockedWordOn("ETA"));
}

struct AuditCase {
    const char* name;
    Level level;
    const char* fragment;  // one fault on level 3 must say this
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// AuditCase. Failures then show the case's name instead of a dump of the struct.
void PrintTo(const AuditCase& c, std::ostream* os) { *os << c.name; }

class AuditFault : public testing::TestWithParam<AuditCase> {};

TEST_P(AuditFault, NamesTheLevelAndTheProblem) {
    const levelpack::Lexicon lex = smallLexicon();
    const levelpack::LevelRules rules(lex);
    const AuditCase& c = GetParam();
    // The first two levels must pass each audit rule under smallLexicon, because the test demands
    // that all faults name level 3. A change to the lexicon that makes, say, another word from E,
    // T and A familiar would fault level 1 and fail all the cases at once.
    const std::vector<Fault> faults = levelpack::auditLevels({{"ETA", {"AT", "ATE", "EAT", "TEA"}}, {"EAP", {"PA", "APE", "PEA"}}, c.level}, rules);
    ASSERT_FALSE(faults.empty());
    EXPECT_TRUE(std::all_of(faults.begin(), faults.end(), [](const Fault& f) { return f.level == 3; })) << allOf(faults);
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                            [&](const Fault& f) { return f.message.find(c.fragment) != std::string::npos; }))
        << allOf(faults);
}

// A case may raise more than one fault, since the test looks for its fragment in any of them.
// "PAC" with "APC" listed, for example, both misses PAC and hides a word the lexicon lacks. The
// lambda turns each name into part of the test's name, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    EachRule, AuditFault,
    testing::Values(AuditCase{"MissedFamiliarWord", {"PAC", {"PA", "APC", "CAP"}}, "misses the familiar word \"PAC\""},
                    AuditCase{"WordOutsideTheLexicon", {"APR", {"PA", "PAR", "RAP", "RPA"}}, "\"RPA\" is not a familiar"},
                    AuditCase{"TwoLetterWordOnAFourLetterWheel", {"TECA", {"AT", "ACT", "ATE", "CAT", "EAT", "TEA"}},
                              "\"AT\" is not a familiar"},
                    AuditCase{"NotAWordAsWritten", {"TPA", {"AT", "PA", "APT"}}, "\"APT\" is in not-words.txt"},
                    AuditCase{"HiddenBlockedWord", {"PRCA", {"CAP", "PAC", "PAR", "RAP", "CRAP"}}, "\"CRAP\" is on the blocklist"},
                    AuditCase{"WheelSpellsABlockedWord", {"PRCA", {"CAP", "PAC", "PAR", "RAP"}}, "spells the blocked word \"CRAP\""},
                    AuditCase{"WheelReadsTheAnswer", {"CAP", {"PA", "CAP", "PAC"}}, "reads \"CAP\" from button 1"},
                    AuditCase{"StructureFault", {"PCA", {"CAP", "PAC", "PA"}}, "out of order"}),
    [](const testing::TestParamInfo<AuditCase>& info) { return std::string(info.param.name); });

TEST(Audit, WithoutSCOWLStillCatchesBlockedWordsButNotUnknownOnes) {
    levelpack::Lexicon lex = smallLexicon();
    lex.familiar.clear();
    const levelpack::LevelRules rules(lex);
    // PAR is in no list now, yet it raises nothing: with no familiar words loaded, the check for
    // unknown words is off. The single fault is for ZZZ.
    EXPECT_TRUE(levelpack::auditLevels({{"RPA", {"PAR", "ZZZ"}}}, rules).size() == 1);  // ZZZ is off the wheel
    // Two faults for one word: CRAP is hidden by the level, and the wheel's letters spell it.
    const std::vector<Fault> faults = levelpack::auditLevels({{"RCAP", {"CRAP"}}}, rules);
    ASSERT_EQ(faults.size(), 2u) << allOf(faults);
    EXPECT_NE(faults[0].message.find("blocklist"), std::string::npos);
    const std::vector<Fault> notWord = levelpack::auditLevels({{"TPA", {"AT", "PA", "APT"}}}, rules);
    ASSERT_EQ(notWord.size(), 1u) << allOf(notWord);
    EXPECT_NE(notWord[0].message.find("not-words.txt"), std::string::npos);
}

TEST(ShuffledWheel, NeverReadsAFullWordRoundTheWheelAndRepeatsForTheSameSeed) {
    const std::vector<std::string> full = {"opts", "post", "pots", "spot", "stop", "tops"};
    for (std::uint64_t seed : {1u, 2u, 99u}) {
        const std::optional<std::string> order = levelpack::shuffledWheel("stop", full, seed);
        ASSERT_TRUE(order);
        // letterSet sorts the letters, so this proves the shuffle neither lost nor added one.
        EXPECT_EQ(levelpack::letterSet(*order), "OPST");
        EXPECT_FALSE(levelpack::wordReadOnWheel(*order, full, true)) << *order;
        // The same seed must give the same order whichever case the letters come in.
        EXPECT_EQ(levelpack::shuffledWheel("STOP", full, seed), order);
    }
    // Three letters: some anagram always reads round, so only the plain order counts.
    const std::optional<std::string> three = levelpack::shuffledWheel("act", {"act", "cat"}, 1);
    ASSERT_TRUE(three);
    EXPECT_FALSE(levelpack::wordReadOnWheel(*three, {"act", "cat"}, false));
    // Two letters have just two orders and both are listed, so the result is empty rather than a
    // bad wheel.
    EXPECT_FALSE(levelpack::shuffledWheel("ab", {"ab", "ba"}, 1));  // every order is a word
}

TEST(MakeLevels, FillsABandInTheWordCountRangeWithEachLetterSetOnce) {
    levelpack::Lexicon lex = smallLexicon();
    lex.blocked.clear();
    const levelpack::LevelRules rules(lex);
    const levelpack::MadePack made = levelpack::makeLevels(rules, {.seed = 7, .plan = {{3, 3, 3, 4}}, .climb = {}});
    EXPECT_TRUE(made.errors.empty());
    ASSERT_EQ(made.levels.size(), 3u);
    EXPECT_TRUE(levelpack::auditLevels(made.levels, rules).empty()) << allOf(levelpack::auditLevels(made.levels, rules));
    // The band asks for 9 levels of 3 letters with 3 to 4 words each. The lexicon's three-letter
    // words form five letter sets (ACT, AET, AEP, ACP and APR), so with each set used once the
    // band cannot be filled. The levels that were found are still returned, next to one error for
    // the band.
    const levelpack::MadePack tooMany = levelpack::makeLevels(rules, {.seed = 7, .plan = {{3, 9, 3, 4}}, .climb = {}});
    EXPECT_LT(tooMany.levels.size(), 9u);
    ASSERT_EQ(tooMany.errors.size(), 1u);
    EXPECT_NE(tooMany.errors[0].find("with 3 letters"), std::string::npos);
}

}  // namespace

namespace {

// A blocked word of any size counts, familiar or not: the strip would show it as it is traced.
TEST(LevelRules, AWheelThatSpellsAnyBlockedWordIsRefused) {
    levelpack::Lexicon lex = smallLexicon();
    lex.blocked.insert("tae");  // in no familiar list
    const levelpack::LevelRules rules(lex);
    EXPECT_EQ(rules.blockedWordOn("TEAC"), "tae");
    const std::vector<Fault> faults = levelpack::auditLevels({{"TECA", {"ACT", "ATE", "CAT", "EAT", "TEA"}}}, rules);
    ASSERT_EQ(faults.size(), 1u) << allOf(faults);
    EXPECT_EQ(faults[0].level, 1);
    EXPECT_NE(faults[0].message.find("spells the blocked word \"TAE\""), std::string::npos) << faults[0].message;
}

// A band keeps an earlier pack's wheel, in its order, while it fits; a wheel that no longer fits gives way.
TEST(MakeLevels, KeepsTheEarlierWheelsThatStillFit) {
    levelpack::Lexicon lex = smallLexicon();
    lex.blocked.clear();
    const levelpack::LevelRules rules(lex);
    const levelpack::MadePack fresh = levelpack::makeLevels(rules, {.seed = 7, .plan = {{3, 2, 3, 4}}, .climb = {}});
    ASSERT_EQ(fresh.levels.size(), 2u);
    // Ask for the fresh pack's second wheel first, in another order, then for a wheel that hides nothing.
    const std::string second = fresh.levels[1].letters;
    const std::string turned = second.substr(1) + second.substr(0, 1);
    const levelpack::MadePack kept =
        levelpack::makeLevels(rules, {.seed = 7, .plan = {{3, 2, 3, 4}}, .climb = {}, .keptWheels = {turned, "ZZZ"}});
    ASSERT_EQ(kept.levels.size(), 2u) << (kept.errors.empty() ? "" : kept.errors.front());
    EXPECT_EQ(levelpack::letterSet(kept.levels[0].letters), levelpack::letterSet(second));
    if (!levelpack::wordReadOnWheel(turned, {"act", "cat", "tac"}, false)) EXPECT_EQ(kept.levels[0].letters, turned);
    EXPECT_NE(levelpack::letterSet(kept.levels[1].letters), "ZZZ");  // it hides nothing: another wheel takes its place
    EXPECT_TRUE(levelpack::auditLevels(kept.levels, rules).empty()) << allOf(levelpack::auditLevels(kept.levels, rules));
}

}  // namespace
