#include "tools/levelmaker/WordRanks.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(WordRanks, ReadsThePopularListInOrderAndSaysWhatIsWrong) {
    std::string error;
    EXPECT_EQ(levelpack::wordsOfPopularList("var words = ['the','of','hmm']\n\nexport {words}\n", error),
              (std::vector<std::string>{"the", "of", "hmm"}));
    EXPECT_TRUE(error.empty()) << error;
    for (const char* bad : {"export {words}", "var words = ['the','of]", "var words = []"}) {
        error.clear();
        EXPECT_TRUE(levelpack::wordsOfPopularList(bad, error).empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    std::vector<std::string> errors;
    const std::string text = levelpack::formatRanks({{"cat", 900}, {"act", 70000}}, {"note"});
    EXPECT_EQ(text, "# note\nact 70000\ncat 900\n");
    EXPECT_EQ(levelpack::parseRanks(text, errors), (std::map<std::string, int>{{"act", 70000}, {"cat", 900}}));
    EXPECT_TRUE(errors.empty());
}

// The regular endings, each spelling change undone, and only towards words that are known.
TEST(WordRanks, FindsTheBasesOfRegularInflections) {
    const std::set<std::string> known = {"hope", "hop", "cry", "box", "big", "fast", "wine", "win", "hid", "hide", "bed", "open"};
    auto bases = [&](const char* word) {
        std::vector<std::string> out = levelpack::regularBases(word, [&](const std::string& w) { return known.count(w) > 0; });
        std::sort(out.begin(), out.end());
        return out;
    };
    struct Case {
        const char* word;
        std::vector<std::string> bases;
    };
    for (const Case& c : {Case{"hoped", {"hope"}}, Case{"hopped", {"hop"}}, Case{"hoping", {"hope"}},
                          Case{"cries", {"cry"}}, Case{"cried", {"cry"}}, Case{"boxes", {"box"}},
                          Case{"bigger", {"big"}}, Case{"fastest", {"fast"}}, Case{"wines", {"wine"}},
                          Case{"hided", {"hide"}}, Case{"opened", {"open"}}, Case{"bed", {}}, Case{"cat", {}}})
        EXPECT_EQ(bases(c.word), c.bases) << c.word;
}

}  // namespace
