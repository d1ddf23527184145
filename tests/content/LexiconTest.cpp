/*
 * Tests how the word lists on disk become a Lexicon. The fixture writes a small SCOWL folder and a
 * content folder before each test and deletes them afterwards, so a test can rewrite or remove a
 * file freely. readScowl is tested alone for its filtering; loadLexicon is tested for how the
 * lists act on each other and for collecting problems in errors while still returning what it
 * could load.
 */
#include "tools/levelmaker/Lexicon.h"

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
        // The process id and the test's name make the folder unique, so tests running in parallel
        // do not delete each other's files.
        dir = fs::temp_directory_path() / (std::string("quillorn-lexicon-") + std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "scowl");
        fs::create_directories(dir / "content");
        // Of these, "ability's" and "Paris" must be dropped, and "at" must lose its '\r'.
        write("scowl/english-words.10", "cat\nact\nability's\nParis\nat\r\nhes\n");
        write("scowl/american-words.10", "color\n");
        // "cat" is here again to show that the smaller size, 10, wins. The accented and
        // all-capital words must be dropped.
        write("scowl/english-words.20", "cat\nta\xc3\xa9\nnaive\nUSA\n");
        write("scowl/american-words.20", "");
        write("scowl/english-words.35", "crap\ntac\n");  // no american-words.35: a missing file is an error
        write("scowl/english-upper.10", "Cat\n");
        write("content/two-letter-words.txt", "# comment\nAT\n\nabc\n");
        write("content/blocklist.txt", "# header\ncrap\nblack\n");
        // Takes "black" back out of the blocklist, which leaves "crap" alone in blocked.
        write("content/allowlist.txt", "black\n");
        write("content/not-words.txt", "# header\nhes\nAT\n");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary, so the file is closed when the call returns. The folder must
    // already exist, because ofstream does not create one.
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
    // "at" is gone because not-words.txt lists it, in capitals there. "abc" is reported as an
    // error below yet stays in the set, so callers have to look at errors.
    EXPECT_EQ(load.lexicon.twoLetter, (std::set<std::string>{"abc"}));
    EXPECT_EQ(load.lexicon.notWords, (std::set<std::string>{"at", "hes"}));
    EXPECT_EQ(load.lexicon.blocked, (std::set<std::string>{"crap"}));
    // Errors follow the order of loading, SCOWL first and the two-letter list later; the indexes
    // below rely on that.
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
