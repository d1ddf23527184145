#include "tools/levelmaker/Blocklist.h"

#include <gtest/gtest.h>

#include "tools/levelmaker/Lexicon.h"

namespace {

// Lines in WordNet's data file layout: offset, lexicographer file, type, word count (hex), words with
// lexical ids, pointer count, pointers, " | " gloss. The words are made up so no real entry is restated.
const std::string kNouns =
    "  1 This software and database is being provided to you, the LICENSEE, by\n"
    "06718862 10 n 01 ethnic_slur 0 001 -u 10000001 n 0000 | a slur on a made-up people  \n"
    "07124340 10 n 02 obscenity 0 vulgarism 0 000 | an offensive or indecent word or phrase  \n"
    "10000001 18 n 02 zorp 0 Zorp_face 0 001 ;u 06718862 n 0000 | a member of a made-up people  \n"
    "10000002 18 n 01 blick 0 001 ;u 07124340 n 0000 | made-up word for a body part  \n"
    "10000003 18 n 01 glom 0 000 | offensive term for a made-up group  \n"
    "10000004 04 n 01 onrush 0 000 | (military) an offensive against an enemy; \"the obscene massacre\"  \n"
    "10000005 04 n 01 quab 0 001 ;u 06845599 n 0000 | a brand of made-up soap  \n";
const std::string kAdjectives = "00000006 00 s 01 grubby(a) 0 000 | (vulgar) made up  \n";
const std::string kVerbs = "00000007 29 v 01 zorp 0 000 | do a made-up thing  \n";

TEST(BlocklistWordNet, TakesOffensiveDomainsAndGlossesButNotTalkAboutOffence) {
    const std::set<std::string> words = levelpack::offensiveInWordNet({kNouns, kVerbs, kAdjectives});
    // Zorp_face is a phrase and cannot be traced; onrush only mentions offence; quab's domain is a brand.
    EXPECT_EQ(words, (std::set<std::string>{"blick", "glom", "grubby", "zorp"}));
    EXPECT_EQ(levelpack::verbsInWordNet({kNouns, kVerbs}), (std::set<std::string>{"zorp"}));
}

TEST(BlocklistNaughtyWords, KeepsSingleWordsLowercaseAndRejectsAMalformedFile) {
    std::string error;
    EXPECT_EQ(levelpack::wordsOfNaughtyList(R"(["Blick", "two words", "g\u006com", "x-y", 7])", error),
              (std::set<std::string>{"blick", "glom"}));
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(levelpack::wordsOfNaughtyList(R"(["blick", )", error).empty());
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_TRUE(levelpack::wordsOfNaughtyList(R"({"words": ["blick"]})", error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(BlocklistInflections, AddsRealFormsOnlyAndVerbFormsOnlyForVerbs) {
    const std::set<std::string> real = {"slurs",  "slurred", "slurring", "spics", "spiced", "spices",
                                        "tomes",  "toms",    "busses",   "bussed", "daisies", "raped",
                                        "raping", "rapes"};
    auto isWord = [&](const std::string& w) { return real.count(w) > 0; };
    const std::set<std::string> out =
        levelpack::withInflections({"slur", "spic", "tom", "bus", "daisy", "rape"}, {"slur", "bus", "rape"}, isWord);
    // "busses" is a real word but not what -es makes of "bus"; "spices" and "tomes" are no forms at all.
    EXPECT_EQ(out, (std::set<std::string>{"bus", "bussed", "daisies", "daisy", "rape", "raped", "rapes",
                                          "raping", "slur", "slurred", "slurring", "slurs", "spic", "spics", "tom",
                                          "toms"}));
}

TEST(BlocklistFile, ReadsBackAsTheSameWords) {
    const std::string text = levelpack::formatBlocklist({"blick", "glom"}, {"made by a test", ""});
    EXPECT_EQ(text, "# made by a test\n#\nblick\nglom\n");
    EXPECT_EQ(levelpack::parseWordList(text), (std::set<std::string>{"blick", "glom"}));
}

}  // namespace
