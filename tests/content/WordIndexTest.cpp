#include "tools/levelmaker/WordIndex.h"

#include <gtest/gtest.h>

using levelpack::WordIndex;

namespace {

TEST(WordIndexKey, SameLettersInAnyOrderOrCaseShareAKey) {
    EXPECT_EQ(WordIndex::key("stop"), WordIndex::key("POTS"));
    EXPECT_EQ(WordIndex::key("ball"), WordIndex::key("LaBl"));
    EXPECT_NE(WordIndex::key("ball"), WordIndex::key("bal"));
    EXPECT_NE(WordIndex::key("ab"), WordIndex::key("ba" "a"));
    // "z" is code 26 in five bits: a key of twelve z's must not run past 64 bits into the next letter.
    EXPECT_NE(WordIndex::key("zzzzzzzzzzzz"), WordIndex::key("zzzzzzzzzzzy"));
    EXPECT_FALSE(WordIndex::key("it's"));
    EXPECT_FALSE(WordIndex::key("abcdefghijklm"));  // thirteen letters
}

class WordIndexTraceable : public testing::Test {
protected:
    void SetUp() override {
        for (const char* w : {"a", "al", "all", "ball", "balls", "lab", "slab", "tall", "stall", "at", "tea", "tee",
                              "eat", "ate", "Cap", "it's"})
            index.add(w);
        index.add("lab");  // twice: still one entry
    }
    WordIndex index;
};

TEST_F(WordIndexTraceable, FindsEverySubMultisetWordInGameOrderAndUsesEachLetterOnce) {
    EXPECT_EQ(index.size(), 14u);  // "Cap" and "it's" are not lowercase a-z words
    EXPECT_EQ(index.traceable("BALL"), (std::vector<std::string>{"a", "al", "all", "lab", "ball"}));
    // One L on the wheel: "all" and "ball" need two.
    EXPECT_EQ(index.traceable("bal"), (std::vector<std::string>{"a", "al", "lab"}));
    // One E: "tee" needs two.
    EXPECT_EQ(index.traceable("tea", 3), (std::vector<std::string>{"ate", "eat", "tea"}));
    EXPECT_EQ(index.traceable("SLABTL", 4), (std::vector<std::string>{"ball", "slab", "tall", "balls", "stall"}));
    EXPECT_TRUE(index.traceable("x7").empty());
}

}  // namespace
