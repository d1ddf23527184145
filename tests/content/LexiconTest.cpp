#include "tools/levelmaker/Lexicon.h"
#include "tools/levelmaker/WordRanks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A SCOWL folder in miniature: sizes are cumulative, and the words type is all that counts.
class LexiconFiles : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / (std::string("quillorn-lexicon-") + std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "scowl");
        fs::create_directories(dir / "content");
        write("scowl/english-words.10", "cat\nact\nability's\nParis\nat\r\nhes\n");
        write("scowl/american-words.10", "color\n");
        write("scowl/english-words.20", "cat\nta\xc3\xa9\nnaive\nUSA\n");
        write("scowl/american-words.20", "");
        write("scowl/english-words.35", "crap\ntac\n");  // no american-words.35: a missing file is an error
        write("scowl/english-upper.10", "Cat\n");
        write("content/two-letter-words.txt", "# comment\nAT\n\nabc\n");
        write("content/blocklist.txt", "# header\ncrap\nblack\n");
        write("content/allowlist.txt", "black\n");
        write("content/not-words.txt", "# header\nhes\nAT\n");
        write("content/word-ranks.txt", "# header\ncat 900\nact 70000\ncolor 1200\n");
        write("content/everyday-words.txt", "# header\nnaive\n");
        write("content/bonus-only.txt", "# header\ncolor\n");
        write("content/unsuitable.txt", "# header\ntac\n");
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
    fs::path dir;
};

TEST_F(LexiconFiles, ReadsLowercaseWordsWithTheirSmallestSize) {
    std::vector<std::string> errors;
    const std::map<std::string, int> words = levelpack::readScowl(dir / "scowl", {10, 20}, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(words, (std::map<std::string, int>{{"act", 10}, {"at", 10}, {"cat", 10}, {"color", 10}, {"hes", 10}, {"naive", 20}}));
}

TEST_F(LexiconFiles, LoadsEveryListAndReportsEachProblem) {
    levelpack::LexiconSources sources;
    sources.scowlDir = dir / "scowl";
    sources.contentDir = dir / "content";
    const levelpack::LexiconLoad load = levelpack::loadLexicon(sources);
    // Two-letter "at" is not familiar (three letters or more); "abc" in the two-letter list is an error.
    // not-words.txt takes its words out of both lists.
    EXPECT_EQ(load.lexicon.familiar.count("at"), 0u);
    EXPECT_EQ(load.lexicon.familiar.count("hes"), 0u);
    EXPECT_EQ(load.lexicon.familiar.at("crap"), 35);
    EXPECT_EQ(load.lexicon.twoLetter, (std::set<std::string>{"abc"}));
    EXPECT_EQ(load.lexicon.notWords, (std::set<std::string>{"at", "hes"}));
    EXPECT_EQ(load.lexicon.blocked, (std::set<std::string>{"crap"}));
    EXPECT_EQ(load.lexicon.ranks, (std::map<std::string, int>{{"act", 70000}, {"cat", 900}, {"color", 1200}}));
    EXPECT_EQ(load.lexicon.everyday, (std::set<std::string>{"naive"}));
    EXPECT_EQ(load.lexicon.bonusOnly, (std::set<std::string>{"color"}));
    EXPECT_EQ(load.lexicon.unsuitable, (std::set<std::string>{"tac"}));
    ASSERT_EQ(load.errors.size(), 2u);
    EXPECT_NE(load.errors[0].find("american-words.35"), std::string::npos) << load.errors[0];
    EXPECT_NE(load.errors[1].find("\"abc\" is not a two-letter word"), std::string::npos) << load.errors[1];
}

TEST_F(LexiconFiles, ABadOrMissingNotWordsListIsAnError) {
    levelpack::LexiconSources sources;
    sources.scowlDir = dir / "none";
    sources.contentDir = dir / "content";
    // Turns off the errors for the absent SCOWL folder, which would otherwise come before the one
    // under test.
    sources.needScowl = false;
    write("content/not-words.txt", "hes\ncan't\n");
    const levelpack::LexiconLoad bad = levelpack::loadLexicon(sources);
    ASSERT_EQ(bad.errors.size(), 2u);  // with the bad two-letter word
    EXPECT_NE(bad.errors[0].find("not-words.txt: \"can't\" is not a word of letters a-z"), std::string::npos)
        << bad.errors[0];
    fs::remove(dir / "content" / "not-words.txt");
    // Loading again reads the folder afresh, so it sees that the file is gone.
    const levelpack::LexiconLoad missing = levelpack::loadLexicon(sources);
    ASSERT_EQ(missing.errors.size(), 2u);
    EXPECT_NE(missing.errors[0].find("cannot read"), std::string::npos) << missing.errors[0];
    EXPECT_NE(missing.errors[0].find("not-words.txt"), std::string::npos) << missing.errors[0];
}

TEST_F(LexiconFiles, ABadRankLineIsAnErrorWithItsNumber) {
    levelpack::LexiconSources sources;
    sources.scowlDir = dir / "scowl";
    sources.contentDir = dir / "content";
    write("content/word-ranks.txt", "# header\ncat 900\ncat\nact -3\nColor 5\n");
    const levelpack::LexiconLoad load = levelpack::loadLexicon(sources);
    std::string all;
    for (const std::string& e : load.errors) all += e + "\n";
    for (const char* line : {"line 3", "line 4", "line 5"}) EXPECT_NE(all.find(std::string("word-ranks.txt: ") + line), std::string::npos) << all;
    EXPECT_EQ(load.lexicon.ranks.at("cat"), 900);
}

// A level hides a familiar word within the familiar ranks, or an inflection of one that is not too rare
// itself; never a bonus-only, unsuitable, blocked or unranked one, unless it is an everyday word.
TEST(Lexicon, HidesOnlyFamiliarWordsWithinTheRanks) {
    levelpack::Lexicon lex;
    for (const char* w : {"hide", "hided", "hides", "hoped", "hope", "giggle", "mes", "geld", "crap", "lither", "flee"})
        lex.familiar.emplace(w, 35);
    lex.ranks = {{"hide", 3000}, {"hides", 90000}, {"hoped", 5714}, {"giggle", 65000}, {"mes", 15888},
                 {"geld", 59208}, {"crap", 4000}, {"lither", 70000}, {"flee", 61000}, {"hided", 400000}};
    lex.bonusOnly = {"mes"};
    lex.unsuitable = {"geld"};
    lex.blocked = {"crap"};
    lex.everyday = {"giggle"};
    lex.twoLetter = {"at"};
    struct Case {
        const char* word;
        bool hideable;
        int rank;
    };
    for (const Case& c : {Case{"hide", true, 3000}, Case{"hides", true, 3000}, Case{"hoped", true, 5714},
                          Case{"hided", false, 400000}, Case{"giggle", true, levelpack::kFamiliarRank},
                          Case{"mes", false, 15888}, Case{"geld", false, 59208}, Case{"crap", false, 4000},
                          Case{"lither", false, 70000}, Case{"flee", false, 61000}, Case{"at", false, 0},
                          Case{"cat", false, 0}}) {
        EXPECT_EQ(lex.hideable(c.word), c.hideable) << c.word;
        EXPECT_EQ(lex.effectiveRank(c.word), c.rank) << c.word;
    }
    lex.ranks["at"] = 20;
    EXPECT_TRUE(lex.hideable("at"));
}

TEST_F(LexiconFiles, WithoutSCOWLTheFamiliarWordsAreEmptyOnlyWhenAllowed) {
    levelpack::LexiconSources sources;
    sources.scowlDir = dir / "none";
    sources.contentDir = dir / "content";
    sources.needScowl = false;
    const levelpack::LexiconLoad optional = levelpack::loadLexicon(sources);
    EXPECT_TRUE(optional.lexicon.familiar.empty());
    EXPECT_EQ(optional.errors.size(), 1u);  // just the bad two-letter word
    sources.needScowl = true;
    // The sizes 10, 20 and 35, each in an english and an american file, make the six.
    EXPECT_EQ(levelpack::loadLexicon(sources).errors.size(), 7u);  // six SCOWL files and the two-letter word
}

}  // namespace
