// Meanings for the found-word card: WordNet's reader, the meaning maker, the reviewed own list and the
// meanings file the game reads.
#include <gtest/gtest.h>

#include <fstream>

#include "scenes/levelpack/Meanings.h"
#include "support/TempDir.h"
#include "tools/levelmaker/Lexicon.h"
#include "tools/levelmaker/MeaningMaker.h"
#include "tools/levelmaker/WordNet.h"

namespace fs = std::filesystem;
using levelpack::MeaningMaker;
using levelpack::WordNet;

namespace {

const fs::path kContent = fs::path(QUILLORN_SOURCE_DIR) / "content";

// A small WordNet of made-up words in Princeton's file layout. Each synset is "type words | gloss";
// the data files, their offsets and the index files are laid out from these.
struct Synset {
    int pos;  // 0 noun, 1 verb, 2 adjective, 3 adverb
    std::vector<std::string> words;
    std::string gloss;
    std::string pointers = "000";
};

const std::string kHeader = "  1 This software and database is being provided to you\n";

class FixtureWordNet {
public:
    explicit FixtureWordNet(const std::vector<Synset>& synsets, const std::string& cntlist,
                            const std::string& verbExceptions) {
        static const char* kSuffix[4] = {"noun", "verb", "adj", "adv"};
        static const char kType[4] = {'n', 'v', 'a', 'r'};
        std::string data[4];
        std::map<std::string, std::vector<std::size_t>> index[4];
        for (int p = 0; p < 4; ++p) data[p] = kHeader;
        for (const Synset& s : synsets) {
            const std::size_t offset = data[s.pos].size();
            char head[64];
            std::snprintf(head, sizeof head, "%08zu 10 %c %02zx", offset, kType[s.pos], s.words.size());
            std::string line = head;
            for (const std::string& w : s.words) {
                line += " " + w + " 0";
                index[s.pos][levelpack::toLower(w)].push_back(offset);
            }
            line += " " + s.pointers + " | " + s.gloss + "  \n";
            data[s.pos] += line;
        }
        for (int p = 0; p < 4; ++p) {
            std::ofstream(m_dir / (std::string("data.") + kSuffix[p]), std::ios::binary) << data[p];
            std::ofstream out(m_dir / (std::string("index.") + kSuffix[p]), std::ios::binary);
            out << kHeader;
            for (const auto& [lemma, offsets] : index[p]) {
                out << lemma << ' ' << kType[p] << ' ' << offsets.size() << " 0 " << offsets.size() << " 0";
                for (std::size_t o : offsets) {
                    char number[16];
                    std::snprintf(number, sizeof number, " %08zu", o);
                    out << number;
                }
                out << "  \n";
            }
            std::ofstream(m_dir / (std::string(kSuffix[p]) + ".exc"), std::ios::binary) << (p == 1 ? verbExceptions : "");
        }
        std::ofstream(m_dir / "cntlist.rev", std::ios::binary) << cntlist;
    }
    const fs::path& dir() const { return m_dir.path(); }

private:
    testsupport::TempDir m_dir;
};

TEST(WordNetMeanings, PickTheMostTaggedCleanReadingAndNameTheBaseOfAnInflectedWord) {
    char vulgarism[64];  // a pointer to the usage domain, the first noun synset
    std::snprintf(vulgarism, sizeof vulgarism, "001 ;u %08zu n 0000", kHeader.size());
    const FixtureWordNet fixture(
        {
            {0, {"vulgarism"}, "a word or phrase thought rude"},
            {0, {"zorp"}, "a made-up tool; \"he lost his zorp\""},
            {1, {"zorp"}, "strike with a made-up axe"},
            {0, {"quab"}, "a made-up bird"},
            {0, {"Blick"}, "a made-up town"},  // written only with a capital and never tagged: a name
            {0, {"blick"}, "a made-up dance"},
            {1, {"glim"}, "shine in a made-up way"},
            {1, {"gab"}, "talk a made-up amount"},
            {0, {"glored"}, "a made-up hat"},     // its own sense was tagged: no past of glore
            {1, {"glore"}, "paint in a made-up way"},
            {0, {"flumes"}, "a made-up stage"},   // never tagged: the plural of flume, which was, wins
            {0, {"flume"}, "a made-up channel"},
            {0, {"at"}, "a made-up coin"},
            {0, {"plib"}, "(ethnic slur) offensive term for made-up people"},  // never shown
            {0, {"plib"}, "a rude word for a made-up fool", vulgarism},      // nor this
            {0, {"plib"}, "a made-up drop"},
            {1, {"win"}, "be the winner"},
            {0, {"wine"}, "fermented juice"},
        },
        "zorp%2:35:00:: 1 5\nglored%1:06:00:: 1 3\nglore%2:35:00:: 1 9\nflume%1:06:00:: 1 4\nwin%2:33:00:: 1 90\n",
        "glam glim\n");
    std::vector<std::string> errors;
    const WordNet wordNet = WordNet::load(fixture.dir(), errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // A base written by hand lends its meaning to its forms, but only as the part of speech it was written as.
    const MeaningMaker maker(wordNet, {{"at", "at (preposition): in, on or near a place or time"},
                                       {"wine", "wine (noun): a drink made from grapes"},
                                       {"gab", "gab (noun): idle chatter"}});
    const std::pair<const char*, const char*> cases[] = {
        {"zorp", "zorp (verb): to strike with a made-up axe"},  // the verb was tagged, the noun not
        {"quabs", "quabs: plural of quab (noun): a made-up bird"},
        {"blick", "blick (noun): a made-up dance"},
        {"glam", "glam: past of glim (verb): to shine in a made-up way"},
        {"gabbed", "gabbed: past of gab (verb): to talk a made-up amount"},
        {"gabbing", "gabbing: a form of gab (verb): to talk a made-up amount"},
        {"glored", "glored (noun): a made-up hat"},
        {"flumes", "flumes: plural of flume (noun): a made-up channel"},
        {"quabbed", "quabbed: past of quab, from quab (noun): a made-up bird"},  // WordNet has no verb quab
        {"at", "at (preposition): in, on or near a place or time"},            // the own list wins
        {"plib", "plib (noun): a made-up drop"},
        // Spelling rules out the much used win: -es follows no n, and win doubles its n before -ing.
        {"wines", "wines: plural of wine (noun): a drink made from grapes"},
        {"wining", "wining: a form of wine, from wine (noun): a drink made from grapes"},
        {"winning", "winning: a form of win (verb): to be the winner"},
    };
    for (const auto& [word, meaning] : cases) EXPECT_EQ(maker.meaningOf(word).value_or("(none)"), meaning) << word;
    EXPECT_FALSE(maker.meaningOf("xyzzy"));
    EXPECT_FALSE(maker.meaningOf("Blick"));

    const levelpack::MadeMeanings made = levelpack::makeMeanings({{"PROZ", {"ZORP", "QUABS", "XYZZY"}}}, maker);
    EXPECT_EQ(made.missing, std::vector<std::string>{"XYZZY"});
    EXPECT_EQ(made.byWord.at("QUABS"), "quabs: plural of quab (noun): a made-up bird");
}

TEST(WordNetMeanings, AMissingFolderIsReportedNotFatal) {
    const testsupport::TempDir empty;
    std::vector<std::string> errors;
    const WordNet wordNet = WordNet::load(empty.path(), errors);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("wordnet-base"), std::string::npos) << errors.front();
    EXPECT_FALSE(MeaningMaker(wordNet, {}).meaningOf("zorp"));
}

// A shortened gloss still reads as a whole phrase: whole clauses, an aside dropped, a cut where a phrase
// ends, and only then a cut between words marked with "...", never after a small word.
TEST(WordNetMeanings, ALongGlossIsShortenedToAWholePhrase) {
    std::string words = "a long";
    while (words.size() < 200) words += " stretch of words of";
    const struct {
        const char* prefix;
        std::string gloss;
        std::string fitted;
    } cases[] = {
        // Whole clauses while they fit; a last one ending on a small word gives way.
        {"zorp (noun): ", std::string(60, 'a') + "; " + std::string(40, 'b') + "; " + std::string(30, 'c'),
         std::string(60, 'a') + "; " + std::string(40, 'b')},
        {"know (verb): ",
         "to be cognizant or aware of a fact or a specific piece of information; possess knowledge or information about",
         "to be cognizant or aware of a fact or a specific piece of information"},
        // The aside in brackets goes, and the next clause fits with it gone.
        {"dog (noun): ",
         "a member of the genus Canis (probably descended from the common wolf) that has been domesticated by man "
         "since prehistoric times; occurs in many breeds",
         "a member of the genus Canis that has been domesticated by man since prehistoric times; occurs in many breeds"},
        // Cut before a comma, after a closing bracket, never inside a list or after "and that (...)".
        {"gown (noun): ",
         "a woman's dress, usually with a close-fitting bodice and a long flared skirt, often worn on formal occasions",
         "a woman's dress, usually with a close-fitting bodice and a long flared skirt"},
        {"duels: plural of duel (noun): ",
         "a prearranged fight with deadly weapons by two people (accompanied by seconds) in order to settle a quarrel "
         "over a point of honor",
         "a prearranged fight with deadly weapons by two people (accompanied by seconds)"},
        {"vines: plural of vine (noun): ",
         "a plant with a weak stem that derives support from climbing, twining, or creeping along a surface",
         "a plant with a weak stem that derives support from climbing"},
        {"goals: plural of goal (noun): ",
         "the state of affairs that a plan is intended to achieve and that (when achieved) terminates behavior intended "
         "to achieve it",
         "the state of affairs that a plan is intended to achieve and that terminates behavior..."},
        // No boundary: between words, not after "of", with "...".
        {"zorp (noun): ", words, words.substr(0, words.rfind(" words ", 100)) + " words..."},
    };
    for (const auto& c : cases) {
        const std::string fitted = levelpack::fitGloss(c.prefix, c.gloss);
        EXPECT_EQ(fitted, c.fitted) << c.prefix;
        EXPECT_LE(std::string(c.prefix).size() + fitted.size(), levelpack::kMeaningMaxLength) << fitted;
    }
}

// The real WordNet Debian installs: the function words come from the own list, not from WordNet's
// currency AT and element HE, and inflected words name their base.
TEST(WordNetMeanings, RealWordNetWithTheOwnList) {
    if (!fs::is_directory(levelpack::kWordNetDir)) GTEST_SKIP() << "no WordNet in " << levelpack::kWordNetDir;
    std::vector<std::string> errors;
    std::map<std::string, std::string> own = levelpack::readOwnMeanings(kContent / "own-meanings.txt", errors);
    const WordNet wordNet = WordNet::load(levelpack::kWordNetDir, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const MeaningMaker maker(wordNet, own);
    const std::pair<const char*, const char*> starts[] = {
        {"at", "at (preposition): "},  {"he", "he (pronoun): "},      {"and", "and (conjunction): "},
        {"the", "the (determiner): "}, {"tees", "tees: plural of tee (noun): "},
        {"saw", "saw: past of see (verb): "}, {"mice", "mice: plural of mouse (noun): "},
        {"bed", "bed (noun): "},       {"hew", "hew (verb): "},
    };
    for (const auto& [word, start] : starts) {
        const std::string meaning = maker.meaningOf(word).value_or("(none)");
        EXPECT_EQ(meaning.rfind(start, 0), 0u) << word << ": " << meaning;
        EXPECT_LE(meaning.size(), levelpack::kMeaningMaxLength) << meaning;
    }
}

TEST(OwnMeanings, TheReviewedListIsCleanAndHoldsOnlyFamiliarWords) {
    std::vector<std::string> errors;
    const std::map<std::string, std::string> own = levelpack::readOwnMeanings(kContent / "own-meanings.txt", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const char* word : {"at", "it", "of", "to", "and", "the", "you", "she", "with", "could"})
        EXPECT_EQ(own.count(word), 1u) << word << " needs a meaning of our own";
    levelpack::LexiconSources sources;
    sources.contentDir = kContent;
    sources.needScowl = false;
    const levelpack::LexiconLoad load = levelpack::loadLexicon(sources);
    if (load.lexicon.familiar.empty()) GTEST_SKIP() << "no SCOWL lists to check the words against";
    for (const auto& [word, meaning] : own)
        EXPECT_TRUE(load.lexicon.isFamiliar(word) || load.lexicon.twoLetter.count(word))
            << word << " in own-meanings.txt is no familiar word; drop it";
}

TEST(OwnMeanings, ABadLineIsReportedWithItsNumberAndSkipped) {
    std::vector<std::string> errors;
    const std::map<std::string, std::string> own = levelpack::parseOwnMeanings(
        "# notes\nat (preposition): near\nAt (noun): a coin\nno colon here\nat (noun): again\n" +
            std::string("long (adjective): ") + std::string(120, 'x') + "\n",
        "own.txt", errors);
    EXPECT_EQ(own, (std::map<std::string, std::string>{{"at", "at (preposition): near"}}));
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].rfind("own.txt line 3: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("own.txt line 4: ", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2], "own.txt line 5: at is given twice");
    EXPECT_EQ(errors[3].rfind("own.txt line 6: long's meaning has 138 characters", 0), 0u) << errors[3];
}

TEST(MeaningsFile, ReadsGoodLinesAndReportsBadOnes) {
    const levelpack::Meanings m = levelpack::parseMeanings(
        "# made by hand\r\nHEW: hew (verb): to cut with an axe\r\nhew: lowercase\nTEE:\nTEE: \nCAFE: caf\xc3\xa9\n"
        "HEW: again\nBAD line\n");
    EXPECT_EQ(m.byWord, (std::map<std::string, std::string>{{"HEW", "hew (verb): to cut with an axe"}}));
    ASSERT_EQ(m.errors.size(), 6u);
    EXPECT_EQ(m.errors[0].rfind("line 3: ", 0), 0u);
    EXPECT_EQ(m.errors[5], "line 8: expected \"WORD: meaning\"");
    EXPECT_EQ(levelpack::parseMeanings(levelpack::formatMeanings(m.byWord, {"note"})).byWord, m.byWord);
}

// The rules every card's meaning follows, by the line as the card shows it.
TEST(GlossProblem, CatchesCircularGlossesMarksJargonAndCuts) {
    struct Case {
        const char* word;
        const char* line;
        const char* problem;  // a fragment, or nullptr when the line reads well
    };
    for (const Case& c : {Case{"eyes", "eyes: plural of eye (noun): the organ of sight", nullptr},
                          Case{"mean", "mean (verb): to mean or intend to express or convey", "explains mean by itself"},
                          Case{"tees", "tees: plural of tee (noun): the tee of a golf hole", "explains tee by itself"},
                          Case{"meant", "meant: past of mean (verb): to intend", nullptr},
                          Case{"ado", "ado (noun): a rapid active commotion `fuss'", "backtick"},
                          Case{"dog", "dog (noun): a member of the genus Canis", "\"genus\""},
                          Case{"sob", "sob (noun): a dyspneic condition", "\"dyspneic\""},
                          Case{"kit", "kit (noun): gear for a purpose, e.g.", "\"e.g.\""},
                          Case{"mound", "mound (noun): (baseball) where the pitcher stands", "label (baseball)"},
                          Case{"corks", "corks: plural of cork (noun): (botany) outer tissue of bark", "label (botany)"},
                          Case{"cork", "cork (noun): the plug in a bottle (often made of bark)", nullptr},
                          Case{"hew", "hew (verb): to make or shape as with an axe, chisel or...", "\"...\""},
                          Case{"meaning", "meaning (noun): the idea that is intended", nullptr}}) {
        const std::optional<std::string> problem = levelpack::glossProblem(c.word, c.line);
        if (!c.problem) {
            EXPECT_FALSE(problem) << c.line << ": " << *problem;
        } else {
            ASSERT_TRUE(problem) << c.line;
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
}

}  // namespace
