#include "tools/levelmaker/BonusWords.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// SCOWL in miniature, every spelling the bonus list reads, and the hand list of interjections.
class BonusFiles : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "scowl");
        fs::create_directories(dir / "content");
        for (const std::string& kind : levelpack::kBonusSpellings)
            for (int size : levelpack::kBonusSizes) write("scowl/" + kind + "." + std::to_string(size), "");
        write("scowl/english-words.10", "cat\nact\nat\nks\nis\nParis\ntaco's\n");
        write("scowl/american-words.35", "tact\n");
        write("scowl/british-words.60", "cosy\n");
        write("scowl/canadian-words.55", "tac\ncrap\nacts\nactress\nactresses\n");
        write("content/interjections.txt", "# calls\nHa\nhmm\n");
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
    std::set<std::string> candidates(std::vector<std::string>& errors) const {
        levelpack::Lexicon lexicon;
        lexicon.blocked = {"crap"};
        lexicon.notWords = {"tac"};
        return levelpack::bonusCandidates(dir / "scowl", dir / "content", lexicon, errors);
    }
    testsupport::TempDir dir;
};

// Every spelling and size up to 60, two to seven letters, blocked words, not-words and letter plurals out.
TEST_F(BonusFiles, TakesEverySpellingLessBlockedAndOddTexts) {
    std::vector<std::string> errors;
    EXPECT_EQ(candidates(errors),
              (std::set<std::string>{"act", "acts", "actress", "at", "cat", "cosy", "ha", "hmm", "is", "tact"}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BonusFiles, NamesABadInterjectionAndAMissingList) {
    write("content/interjections.txt", "oh-oh\nh\n");
    fs::remove(dir / "scowl/canadian-words.60");
    std::vector<std::string> errors;
    candidates(errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("canadian-words.60"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"h\" is not a word of 2 to 7 letters"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("\"oh-oh\""), std::string::npos) << errors[2];
}

// Only what some wheel traces, each letter once: TACT needs two Ts, COSY an O.
TEST(BonusWords, KeepsTheWordsSomeWheelSpells) {
    const std::set<std::string> candidates = {"act", "acts", "at", "cat", "cosy", "ha", "tact", "sat"};
    const std::vector<levelpack::Level> levels = {{"TAC", {"AT", "ACT", "CAT"}}, {"STAH", {"HAS", "HAT"}}};
    EXPECT_EQ(levelpack::bonusWordsFor(candidates, levels),
              (std::vector<std::string>{"act", "at", "cat", "ha", "sat"}));
    EXPECT_EQ(levelpack::formatBonusWords({"at", "ha"}, {"note"}), "# note\nat\nha\n");
}

}  // namespace
