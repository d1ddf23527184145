// The committed pack in content/: what the game loads and players see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "scenes/levelpack/DailyPool.h"
#include "scenes/levelpack/LevelPack.h"
#include "scenes/levelpack/Meanings.h"
#include "support/TempDir.h"
#include "tools/levelmaker/BonusWords.h"
#include "tools/levelmaker/Chart.h"
#include "tools/levelmaker/DailyMaker.h"
#include "tools/levelmaker/Difficulty.h"
#include "tools/levelmaker/LevelMaker.h"
#include "tools/levelmaker/Lexicon.h"
#include "tools/levelmaker/MeaningMaker.h"
#include "tools/levelmaker/NearCopies.h"
#include "tools/levelmaker/PreviousWords.h"
#include "tools/levelmaker/WordIndex.h"
#include "tools/levelmaker/WordRanks.h"
#include "tools/levelmaker/WordNet.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(QUILLORN_SOURCE_DIR) / "content";

// Reads in binary so the byte-for-byte comparisons below see line ends unchanged. A file that
// cannot be opened gives an empty string, so a comparison with it fails instead of the read
// reporting an error.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Joins the faults into one text, a line each, so a failed check shows all of them at once.
std::string allOf(const std::vector<levelpack::Fault>& faults) {
    std::string out;
    for (const levelpack::Fault& f : faults) out += levelpack::describe(f) + "\n";
    return out;
}

// Tests that need the word lists ask this first and skip where SCOWL is not installed, so its
// absence is not counted as a failure.
bool haveScowl() { return fs::is_directory(levelpack::kScowlDir); }

// The committed word lists, read as the level tool reads them; without SCOWL when needScowl is false.
levelpack::LexiconLoad contentLexicon(bool needScowl = true) {
    levelpack::LexiconSources sources;
    sources.contentDir = kContent;
    sources.needScowl = needScowl;
    return levelpack::loadLexicon(sources);
}

const fs::path kTool = fs::path(QUILLORN_BINARY_DIR) / "app" / "quillorn-levels";

struct ToolRun {
    // Stays -1 when the command could not be started. Otherwise it is the raw value from pclose, a
    // wait status and not the plain exit code, so tests should only compare it with zero.
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs `quillorn-levels check` on a pack written from text, against the committed word lists and, when
// meanings is given, against a meanings file written from it instead of content/meanings.txt.
ToolRun checkPack(const std::string& text, const std::optional<std::string>& meanings = std::nullopt) {
    // Must live until the tool has finished reading from it; pclose below waits for that before
    // the function returns.
    const testsupport::TempDir dir;
    const fs::path file = dir / "levels.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(file, std::ios::binary) << text;
    std::string command = kTool.string() + " check " + file.string() + " --content " + kContent.string();
    if (meanings) {
        std::ofstream(dir / "meanings.txt", std::ios::binary) << *meanings;
        command += " --meanings " + (dir / "meanings.txt").string();
    }
    // popen passes on standard output only, so errors are sent there too; otherwise the tests
    // could not search them in the output.
    command += " 2>&1";
    ToolRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
        run.status = pclose(pipe);
    }
    return run;
}

class Pack : public testing::Test {
protected:
    static void SetUpTestSuite() {
        pack = new levelpack::Pack(levelpack::loadFile(kContent / "levels.txt"));
        daily = new levelpack::Pack(levelpack::loadDaily(kContent / "daily.txt"));
        lexicon = new levelpack::LexiconLoad(contentLexicon(false));
    }
    static void TearDownTestSuite() {
        delete pack;
        delete daily;
        delete lexicon;
    }
    // The levels and then the daily puzzles: every wheel the game plays.
    static std::vector<levelpack::Level> everyWheel() {
        std::vector<levelpack::Level> all = pack->levels;
        all.insert(all.end(), daily->levels.begin(), daily->levels.end());
        return all;
    }
    static levelpack::Pack* pack;
    static levelpack::Pack* daily;
    static levelpack::LexiconLoad* lexicon;
};
levelpack::Pack* Pack::pack = nullptr;
levelpack::Pack* Pack::daily = nullptr;
levelpack::LexiconLoad* Pack::lexicon = nullptr;

TEST_F(Pack, LoadsWithoutAFault) {
    EXPECT_TRUE(pack->faults.empty()) << allOf(pack->faults);
    EXPECT_GE(pack->levels.size(), 1000u);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list. The same pattern is used throughout these tests.
    EXPECT_TRUE(lexicon->errors.empty()) << lexicon->errors.front();
}

// No level is nearly another: none shares three quarters of all their words with another level.
TEST_F(Pack, HasNoNearCopies) {
    for (const auto& [first, second] : levelpack::nearCopyPairs(pack->levels))
        ADD_FAILURE() << "level " << second + 1 << " nearly copies level " << first + 1;
}

TEST_F(Pack, FollowsTheProgression) {
    ASSERT_FALSE(pack->levels.empty());
    EXPECT_EQ(pack->levels[0].letters.size(), 3u) << "level 1 must be a three-letter level";
    // Index of the current band's first level. Bands follow each other without gaps, so each one
    // moves it on by its number of levels.
    std::size_t first = 0;
    for (const levelpack::Band& band : levelpack::kProgression) {
        // Stops the test before the loop below could index past the end of a pack that is too
        // short.
        ASSERT_LE(first + band.levels, pack->levels.size());
        // Words summed over the band's first ten and last ten levels. In a band of 50 these are i
        // = 0 to 9 and i = 40 to 49; the middle does not count towards growth.
        std::size_t early = 0, late = 0;
        for (int i = 0; i < band.levels; ++i) {
            const levelpack::Level& level = pack->levels[first + i];
            const int words = static_cast<int>(level.words.size());
            EXPECT_EQ(static_cast<int>(level.letters.size()), band.letters) << "level " << first + i + 1;
            EXPECT_GE(words, band.fewestWords) << "level " << first + i + 1;
            EXPECT_LE(words, band.mostWords) << "level " << first + i + 1;
            if (i < 10) early += words;
            if (i >= band.levels - 10) late += words;
        }
        EXPECT_LT(early, late) << band.letters << "-letter levels should grow";
        first += band.levels;
    }
}

// A save made with the pack of 2026-12-31 keeps one found flag per word of that pack's lists. The current
// pack with previous-words.txt put back must give exactly those lists again, every level in its old order.
TEST_F(Pack, PreviousWordsGiveBackTheOlderPacksLists) {
    std::vector<std::string> errors;
    const std::vector<levelpack::PreviousLevel> previous =
        levelpack::parsePreviousWords(readFile(kContent / "previous-words.txt"), errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const std::vector<std::vector<std::string>> older = levelpack::olderWordLists(pack->levels, previous);
    ASSERT_EQ(older.size(), 1000u);
    std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a of the older pack's lists, "WORD WORD ...\n" each
    for (const std::vector<std::string>& words : older) {
        std::string line;
        for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
        for (char c : line + "\n") hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    EXPECT_EQ(hash, 0x6FCEAB558768EF61ull) << "previous-words.txt does not give back the 2026-12-31 lists";
    // Only the levels whose lists changed are listed.
    for (const levelpack::PreviousLevel& level : previous)
        if (static_cast<std::size_t>(level.number) <= pack->levels.size())
            EXPECT_NE(level.words, pack->levels[static_cast<std::size_t>(level.number - 1)].words) << "level " << level.number;
}

// After the bands the difficulty climbs in waves: no wall between neighbours, no flat stretch, higher
// peaks, and wheel sizes that take turns.
TEST_F(Pack, ClimbsEvenlyAfterTheBands) {
    if (!haveScowl()) GTEST_SKIP() << "no SCOWL lists in " << levelpack::kScowlDir;
    ASSERT_FALSE(lexicon->lexicon.familiar.empty());  // read from SCOWL when it is there
    std::size_t first = 0;
    // Adding up the bands gives the index of the first level after them, where the climb starts.
    for (const levelpack::Band& band : levelpack::kProgression) first += static_cast<std::size_t>(band.levels);
    const std::vector<levelpack::Level> run(pack->levels.begin() + static_cast<long>(first), pack->levels.end());
    ASSERT_GE(run.size(), 650u);
    const std::vector<int> points = levelpack::difficulties(run, lexicon->lexicon);
    std::map<std::size_t, int> sizes;
    std::size_t sameSize = 1;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const std::size_t number = first + i + 1;
        ++sizes[run[i].letters.size()];
        if (i == 0) continue;
        // Limits rises only: a step from 20 to 28 passes and one to 29 fails, while a drop of any
        // size gives a negative difference and passes. That leaves room for the waves.
        EXPECT_LE(points[i] - points[i - 1], 8) << "level " << number << " is a wall after level " << number - 1;
        // Length of the current streak of equal wheel sizes, back to 1 at each change. Five in a
        // row pass, the sixth fails.
        sameSize = run[i].letters.size() == run[i - 1].letters.size() ? sameSize + 1 : 1;
        EXPECT_LE(sameSize, 5u) << "level " << number << ": too many " << run[i].letters.size() << "-letter levels in a row";
        // From here a full window of 16 levels exists, i - 15 to i. The end iterator is i + 1
        // because the range excludes its end.
        if (i >= 15) {
            const auto [low, high] = std::minmax_element(points.begin() + static_cast<long>(i - 15), points.begin() + static_cast<long>(i + 1));
            EXPECT_GE(*high - *low, 8) << "levels " << number - 15 << "-" << number << " are flat";
        }
    }
    // Compares the highest difficulty of each full block of 50 with that of the block before. With
    // 650 levels, block runs from 50 to 600, twelve comparisons; an incomplete block at the end is
    // left out.
    for (std::size_t block = 50; block + 50 <= run.size(); block += 50)
        EXPECT_GT(*std::max_element(points.begin() + static_cast<long>(block), points.begin() + static_cast<long>(block + 50)),
                  *std::max_element(points.begin() + static_cast<long>(block - 50), points.begin() + static_cast<long>(block)))
            << "the climb's peak after level " << first + block << " is no higher";
    // A size that never occurred is created here with count 0, so it fails the check like any
    // other low count.
    for (std::size_t letters : {5u, 6u, 7u}) EXPECT_GE(sizes[letters], 50) << letters << "-letter levels";
}

TEST_F(Pack, DifficultyChartIsUpToDate) {
    if (!haveScowl()) GTEST_SKIP() << "no SCOWL lists in " << levelpack::kScowlDir;
    const png::Image chart =
        levelpack::drawDifficultyChart(pack->levels, levelpack::difficulties(pack->levels, lexicon->lexicon));
    EXPECT_TRUE(png::encodePng(chart) == readFile(fs::path(QUILLORN_SOURCE_DIR) / "docs" / "difficulty.png"))
        << "docs/difficulty.png is not what the tool draws; redraw it (content/README.md)";
}

// Every word a wheel can trace, of any length, is checked against the whole blocklist, not only the words
// SCOWL calls familiar: the strip shows whatever is traced.
TEST_F(Pack, HidesNoBlockedWordAndNoWheelSpellsOne) {
    const std::set<std::string>& blocked = lexicon->lexicon.blocked;
    ASSERT_GT(blocked.size(), 100u) << "content/blocklist.txt looks empty";
    levelpack::WordIndex blockedIndex;
    std::size_t shortWords = 0;  // the words no longer than a wheel, all of which the index must hold
    for (const std::string& w : blocked) {
        blockedIndex.add(w);
        if (w.size() <= 7) ++shortWords;
    }
    ASSERT_GE(blockedIndex.size(), shortWords) << "a blocked word the index cannot hold is never checked";
    // The levels, then the daily puzzles ("wheel 1001" is the first day's).
    const std::vector<levelpack::Level> all = everyWheel();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const levelpack::Level& level = all[i];
        for (const std::string& word : blockedIndex.traceable(levelpack::toLower(level.letters)))
            ADD_FAILURE() << "wheel " << i + 1 << " " << level.letters << " spells the blocked word " << word;
        for (const std::string& word : level.words)
            EXPECT_EQ(blocked.count(levelpack::toLower(word)), 0u) << "wheel " << i + 1 << " hides " << word;
    }
}

// The first levels teach the game: no old or odd word to find, and the short calls a child says count.
TEST_F(Pack, TheFirstLevelsHideOnlyPlainWords) {
    ASSERT_GE(pack->levels.size(), 20u);
    std::set<std::string> bonus;
    std::istringstream lines(readFile(kContent / "bonus-words.txt"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() != '#') bonus.insert(levelpack::toUpper(line));
    std::set<std::string> calls;
    for (std::size_t i = 0; i < 20; ++i) {
        const levelpack::Level& level = pack->levels[i];
        for (const char* odd : {"FRO", "EON", "PUS", "SUP", "NIT", "DON"})
            EXPECT_EQ(std::count(level.words.begin(), level.words.end(), odd), 0) << "level " << i + 1 << " hides " << odd;
        levelpack::WordIndex callIndex;
        for (const char* call : {"ha", "ow", "ma", "ah", "oh"}) callIndex.add(call);
        for (const std::string& call : callIndex.traceable(levelpack::toLower(level.letters), 2)) {
            const std::string word = levelpack::toUpper(call);
            calls.insert(word);
            const bool hidden = std::count(level.words.begin(), level.words.end(), word) > 0;
            EXPECT_TRUE(hidden || bonus.count(word)) << "level " << i + 1 << " refuses " << word;
        }
    }
    EXPECT_GE(calls.size(), 2u) << "no early wheel spells HA, OW, MA, AH or OH: the check tests nothing";
}

// The hand lists name familiar words, and no word on two of them.
TEST_F(Pack, HandListsNameFamiliarWords) {
    if (!haveScowl()) GTEST_SKIP() << "no SCOWL lists in " << levelpack::kScowlDir;
    std::vector<std::string> errors;
    const std::map<std::string, int> scowl = levelpack::readScowl(levelpack::kScowlDir, levelpack::kFamiliarSizes, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const levelpack::Lexicon& lex = lexicon->lexicon;
    struct List {
        const char* file;
        const std::set<std::string>& words;
    };
    for (const List& list : {List{"everyday-words.txt", lex.everyday}, List{"bonus-only.txt", lex.bonusOnly},
                             List{"unsuitable.txt", lex.unsuitable}}) {
        EXPECT_GT(list.words.size(), 10u) << list.file << " looks empty";
        for (const std::string& w : list.words) {
            EXPECT_EQ(scowl.count(w), 1u) << w << " in " << list.file << " is not a familiar SCOWL word; drop it";
            EXPECT_EQ(lex.blocked.count(w), 0u) << w << " in " << list.file << " is on the blocklist already";
        }
    }
    for (const std::string& w : lex.everyday) {
        EXPECT_EQ(lex.bonusOnly.count(w) + lex.unsuitable.count(w), 0u) << w << " is everyday yet never hidden";
        EXPECT_EQ(lex.ranks.count(w) && lex.ranks.at(w) <= levelpack::kFamiliarRank, false)
            << w << " in everyday-words.txt ranks within " << levelpack::kFamiliarRank << " already";
    }
    for (const std::string& w : lex.bonusOnly) EXPECT_EQ(lex.unsuitable.count(w), 0u) << w << " is on two lists";
}

// Words players found odd, rare or unfit to be asked for: no level or daily puzzle hides one, and those
// kept out by hand stay on their hand list, whatever their rank or SCOWL size.
TEST_F(Pack, HidesNoWordDecidedAgainst) {
    const levelpack::Lexicon& lex = lexicon->lexicon;
    const struct {
        const std::set<std::string>* list;  // the hand list that must hold them, or none (rank keeps them out)
        std::vector<const char*> words;
    } groups[] = {
        {&lex.unsuitable, {"bugger", "harlot", "feces", "enema", "sperm", "sperms", "seduce", "geld", "pus", "dope",
                            "damn"}},
        {&lex.bonusOnly, {"mes", "pis", "hided", "noes", "mete", "wot", "mien", "qua", "treed", "bani", "juster", "fro",
                          "eon", "sup", "nit", "don", "payed", "huger", "whiles"}},
        {nullptr, {"geed", "lade", "wist", "lither", "defter", "opaqued"}},
    };
    std::set<std::string> hidden;
    for (const levelpack::Level& level : everyWheel()) hidden.insert(level.words.begin(), level.words.end());
    for (const auto& group : groups)
        for (const char* word : group.words) {
            EXPECT_EQ(hidden.count(levelpack::toUpper(word)), 0u) << "a level or daily puzzle hides " << word;
            if (group.list) EXPECT_EQ(group.list->count(word), 1u) << word << " is no longer kept out by hand";
        }
}

// Contractions without their apostrophe ("hes") read as misspellings: no level asks for one.
TEST_F(Pack, HoldsNoNotWord) {
    const std::set<std::string>& notWords = lexicon->lexicon.notWords;
    // "hes" serves as a probe that the list was really read; an empty one would let every level
    // pass.
    ASSERT_EQ(notWords.count("hes"), 1u) << "content/not-words.txt looks empty";
    for (std::size_t i = 0; i < pack->levels.size(); ++i)
        for (const std::string& word : pack->levels[i].words)
            EXPECT_EQ(notWords.count(levelpack::toLower(word)), 0u) << "level " << i + 1 << " hides " << word;
}

// Recomputes every level's words from SCOWL: none missing, none extra, and the wheel never reads the answer.
TEST_F(Pack, MissesNoFamiliarWord) {
    if (!haveScowl()) GTEST_SKIP() << "no SCOWL lists in " << levelpack::kScowlDir;
    const levelpack::LexiconLoad load = contentLexicon();
    ASSERT_TRUE(load.errors.empty()) << load.errors.front();
    const levelpack::LevelRules rules(load.lexicon);
    const std::vector<levelpack::Fault> faults = levelpack::auditLevels(pack->levels, rules);
    EXPECT_TRUE(faults.empty()) << allOf(faults);
    // Two-letter words come from a hand-made list; each must still be a familiar word.
    std::vector<std::string> errors;
    const std::map<std::string, int> scowl = levelpack::readScowl(levelpack::kScowlDir, levelpack::kFamiliarSizes, errors);
    for (const std::string& w : load.lexicon.twoLetter)
        EXPECT_EQ(scowl.count(w), 1u) << w << " in two-letter-words.txt is not a familiar SCOWL word";
    // A not-word that SCOWL no longer lists is a stale entry.
    for (const std::string& w : load.lexicon.notWords)
        EXPECT_EQ(scowl.count(w), 1u) << w << " in not-words.txt is not in SCOWL's familiar lists; drop it";
}

TEST_F(Pack, RegeneratesByteForByte) {
    if (!haveScowl()) GTEST_SKIP() << "no SCOWL lists in " << levelpack::kScowlDir;
    const levelpack::LexiconLoad load = contentLexicon();
    ASSERT_TRUE(load.errors.empty()) << load.errors.front();
    const levelpack::LevelRules rules(load.lexicon);
    std::vector<std::string> keptErrors;
    const std::vector<std::string> kept = levelpack::parseKeptWheels(readFile(kContent / "kept-wheels.txt"), keptErrors);
    ASSERT_TRUE(keptErrors.empty()) << keptErrors.front();
    ASSERT_EQ(kept.size(), 350u);
    const levelpack::MadePack made = levelpack::makeLevels(rules, {.keptWheels = kept});
    EXPECT_TRUE(made.errors.empty()) << made.errors.front();
    const std::string text = levelpack::format(made.levels, made.notes);
    EXPECT_TRUE(text == readFile(kContent / "levels.txt"))
        << "content/levels.txt is not what the tool makes; regenerate it (content/README.md)";

    // Another seed shuffles and breaks ties differently but follows the same rules.
    const levelpack::MadePack other = levelpack::makeLevels(rules, {.seed = 2, .keptWheels = kept});
    EXPECT_NE(levelpack::format(other.levels), levelpack::format(made.levels));
    EXPECT_TRUE(levelpack::auditLevels(other.levels, rules).empty());
}

// The daily puzzles are what the tool makes beside the levels, and keep the levels' rules: familiar
// words, no blocked word spelled, no level's letters, no near-copy, each day of the week its size.
TEST_F(Pack, DailyPuzzlesRegenerateAndKeepTheRules) {
    ASSERT_TRUE(daily->faults.empty()) << allOf(daily->faults);
    EXPECT_GE(daily->levels.size(), 3u * 365 + 1) << "fewer than three years of daily puzzles";
    EXPECT_EQ(daily->levels.size() % 7, 0u);
    if (!haveScowl()) GTEST_SKIP() << "no SCOWL lists in " << levelpack::kScowlDir;
    const levelpack::LexiconLoad load = contentLexicon();
    ASSERT_TRUE(load.errors.empty()) << load.errors.front();
    const levelpack::LevelRules rules(load.lexicon);
    EXPECT_EQ(allOf(levelpack::auditDaily(daily->levels, pack->levels, rules)), "");
    const levelpack::MadeDaily made = levelpack::makeDaily(rules, pack->levels, levelpack::kDefaultSeed);
    EXPECT_TRUE(made.errors.empty()) << made.errors.front();
    EXPECT_TRUE(levelpack::formatDaily(made.days, made.notes) == readFile(kContent / "daily.txt"))
        << "content/daily.txt is not what the tool makes; regenerate it (content/README.md)";
}

// The bonus words are what the tool makes from the pack: sorted, unique, lowercase, and no blocked word.
TEST_F(Pack, BonusWordsAreUpToDate) {
    const std::string text = readFile(kContent / "bonus-words.txt");
    std::vector<std::string> words;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() != '#') words.push_back(line);
    ASSERT_GT(words.size(), 1000u) << "content/bonus-words.txt looks empty";
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_TRUE(levelpack::isLowerWord(words[i])) << words[i];
        if (i) EXPECT_LT(words[i - 1], words[i]) << "content/bonus-words.txt is not sorted and unique";
        EXPECT_EQ(lexicon->lexicon.blocked.count(words[i]), 0u) << words[i] << " is blocked";
    }
    if (!haveScowl()) GTEST_SKIP() << "no SCOWL lists in " << levelpack::kScowlDir;
    std::vector<std::string> errors;
    const std::set<std::string> candidates =
        levelpack::bonusCandidates(levelpack::kScowlDir, kContent, lexicon->lexicon, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(levelpack::formatBonusWords(levelpack::bonusWordsFor(candidates, everyWheel()), levelpack::kBonusNotes) == text)
        << "content/bonus-words.txt is not what the tool makes; regenerate it (content/README.md)";
}

// Every word a level or a daily puzzle hides has its card's meaning, and the file is exactly what the tool makes.
TEST_F(Pack, EveryHiddenWordHasAMeaning) {
    const levelpack::Meanings meanings = levelpack::parseMeanings(readFile(kContent / "meanings.txt"));
    ASSERT_TRUE(meanings.errors.empty()) << meanings.errors.front();
    std::set<std::string> hidden;
    const std::vector<levelpack::Level> all = everyWheel();
    for (std::size_t i = 0; i < all.size(); ++i)
        for (const std::string& word : all[i].words) {
            hidden.insert(word);
            EXPECT_EQ(meanings.byWord.count(word), 1u) << "wheel " << i + 1 << ": " << word << " has no meaning";
        }
    EXPECT_EQ(meanings.byWord.size(), hidden.size()) << "content/meanings.txt holds words no level hides";

    if (!fs::is_directory(levelpack::kWordNetDir)) GTEST_SKIP() << "no WordNet in " << levelpack::kWordNetDir;
    std::vector<std::string> errors;
    std::map<std::string, std::string> own = levelpack::readOwnMeanings(kContent / "own-meanings.txt", errors);
    const levelpack::WordNet wordNet = levelpack::WordNet::load(levelpack::kWordNetDir, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const levelpack::MadeMeanings made =
        levelpack::makeMeanings(all, levelpack::MeaningMaker(wordNet, std::move(own)));
    EXPECT_TRUE(made.missing.empty()) << made.missing.front();
    EXPECT_TRUE(levelpack::formatMeanings(made.byWord, levelpack::kMeaningsNotes) == readFile(kContent / "meanings.txt"))
        << "content/meanings.txt is not what the tool makes; regenerate it (content/README.md)";
}

// Every card reads as a plain meaning: not the word explained by itself, no dictionary marks or jargon, no
// gloss cut short.
TEST_F(Pack, MeaningsReadWell) {
    const levelpack::Meanings meanings = levelpack::parseMeanings(readFile(kContent / "meanings.txt"));
    ASSERT_TRUE(meanings.errors.empty()) << meanings.errors.front();
    ASSERT_GT(meanings.byWord.size(), 1000u);
    std::size_t faults = 0;
    for (const auto& [word, line] : meanings.byWord)
        if (const std::optional<std::string> problem = levelpack::glossProblem(levelpack::toLower(word), line)) {
            ADD_FAILURE() << word << ": " << *problem << ": " << line;
            if (++faults == 40) break;
        }
}

// The tool itself: check reports every fault with its level and fails.
TEST(LevelTool, CheckReportsEveryFaultWithItsLevelAndFails) {
    if (!fs::exists(kTool)) GTEST_SKIP() << kTool << " is not built";
    const auto [status, output] = checkPack("# two bad levels\nTCA: AT ACT CAT\nNTE NET\nCAT: AT ACT CAT\n");
    EXPECT_NE(status, 0) << output;
    EXPECT_NE(output.find("level 2: line 3 has no ':'"), std::string::npos) << output;
    EXPECT_NE(output.find("level 3: wheel \"CAT\" uses the same letters as level 1"), std::string::npos) << output;
    EXPECT_NE(output.find("level 3: wheel \"CAT\" reads \"CAT\""), std::string::npos) << output;
}

// check lists every level with its difficulty; a pack without faults passes.
TEST(LevelTool, CheckPrintsEachLevelsDifficulty) {
    if (!fs::exists(kTool)) GTEST_SKIP() << kTool << " is not built";
    if (!haveScowl()) GTEST_SKIP() << "no SCOWL lists in " << levelpack::kScowlDir;
    // No meanings are passed, so these words must also have theirs in the committed
    // content/meanings.txt for the check to pass.
    const auto [status, output] = checkPack("TAS: AS AT SAT\nOHT: OH TO HOT\n");
    EXPECT_EQ(status, 0) << output;
    // Matches the table with its exact spacing, so a change to the column widths or the difficulty
    // formula shows up here.
    EXPECT_NE(output.find("level  wheel    letters  words  difficulty\n"
                          "    1  TAS            3      3           8\n"
                          "    2  OHT            3      3           8\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("2 levels, no faults"), std::string::npos) << output;
}

// A wheel whose letters spell a blocked word of any SCOWL size is refused, naming the level and the word.
TEST(LevelTool, CheckRefusesAWheelThatSpellsABlockedWord) {
    if (!fs::exists(kTool)) GTEST_SKIP() << kTool << " is not built";
    const auto [status, output] = checkPack("TAS: AS AT SAT\nOGNMA: AGO MAN NAG\n");
    EXPECT_NE(status, 0) << output;
    EXPECT_NE(output.find("level 2: wheel \"OGNMA\" spells the blocked word \"MONG\""), std::string::npos) << output;
    EXPECT_EQ(output.find("level 1: wheel"), std::string::npos) << output;
}

// A hidden word with no meaning for its card is a fault too.
TEST(LevelTool, CheckRefusesAHiddenWordWithoutAMeaning) {
    if (!fs::exists(kTool)) GTEST_SKIP() << kTool << " is not built";
    // AS and SAT get a meaning and AT does not, so exactly one of the level's three words is at
    // fault.
    const auto [status, output] =
        checkPack("TAS: AS AT SAT\n", "AS: as (preposition): like\nSAT: sat: past of sit (verb): to be seated\n");
    EXPECT_NE(status, 0) << output;
    EXPECT_NE(output.find("level 1: word \"AT\" has no meaning"), std::string::npos) << output;
    // Makes sure a word that has its meaning is not reported along with the one that lacks it. The
    // quotes in the search text keep AT and SAT apart.
    EXPECT_EQ(output.find("\"SAT\" has no meaning"), std::string::npos) << output;
}

}  // namespace
