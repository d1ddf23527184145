// Saves made with an earlier pack keep every word they found: the data folder below was written by the
// game of 2026-12-31 on its pack (level 1: AT and SAT found; level 2 won and moved on from; level 21:
// LAW and LAWS; level 85: WAR and AWARD), and the pack beside it changes levels 1, 2, 21 and 22.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameSession.h"
#include "Scripts/WordListMigration.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/ObjectStream.h"
#include "engine/io/SettingsStore.h"
#include "platform/headless/HeadlessDevices.h"
#include "scenes/levelpack/LevelPack.h"
#include "scenes/levelpack/PreviousWords.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(QUILLORN_SOURCE_DIR) / "tests/game/fixtures";

struct Killed {};  // the process ends at this write step

class SavesOfAnEarlierPack : public testing::Test {
protected:
    SavesOfAnEarlierPack() : SavesOfAnEarlierPack("saves-2026-12-31") {
        for (const char* file : {"levels.txt", "previous-words.txt"})
            fs::copy_file(kFixtures / "pack-after-2026-12-31" / file, dir / file);
    }
    // The saves of a fixture folder, played with the pack at packFile (previous-words.txt beside it).
    SavesOfAnEarlierPack(std::string saves, fs::path pack) : saves(std::move(saves)), packFile(std::move(pack)) {
        copySaves();
    }
    fs::path data() const { return dir / "data"; }
    void copySaves() const {
        fs::remove_all(data());
        fs::create_directories(data());
        for (const fs::directory_entry& e : fs::directory_iterator(kFixtures / saves))
            fs::copy_file(e.path(), data() / e.path().filename());
    }

    // Starts the game on the folder; a write fault hook that throws kills it at that instant.
    std::unique_ptr<quillorn::Game> start(eng::WriteFaultHook hook = {}) {
        quillorn::GameOptions options;
        options.dataDir = data();
        options.levelPack = packFile;
        options.seed = 1;
        quillorn::Devices devices = quillorn::headlessDevices(adviews::simulated());
        devices.platform.writeFault = std::move(hook);
        auto game = std::make_unique<quillorn::Game>(options, std::move(devices));
        game->boot();
        return game;
    }
    json state(quillorn::Game& game, const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        EXPECT_EQ(quillorn::runScript(game, in, out), 0) << out.str();
        return json::parse(quillorn::stateJson(game));
    }
    std::map<std::string, std::vector<std::uint8_t>> files() const {
        std::map<std::string, std::vector<std::uint8_t>> all;
        for (const fs::directory_entry& e : fs::directory_iterator(data()))
            all[e.path().filename().string()] = fileBytes(e.path());
        return all;
    }
    static std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
    static eng::nrbf::ClassRecord record(const std::vector<std::uint8_t>& bytes) {
        eng::nrbf::ReadResult read = eng::nrbf::read(bytes);
        EXPECT_TRUE(read.record) << read.error;
        return read.record.value_or(eng::nrbf::ClassRecord{});
    }
    static std::vector<bool> flags(std::initializer_list<int> set, std::size_t count) {
        std::vector<bool> out(count, false);
        for (int i : set) out[static_cast<std::size_t>(i)] = true;
        return out;
    }

    testsupport::TempDir dir;
    const std::string saves;
    const fs::path packFile = dir / "levels.txt";

private:
    explicit SavesOfAnEarlierPack(std::string saves) : saves(std::move(saves)) { copySaves(); }
};

TEST_F(SavesOfAnEarlierPack, KeepEveryFoundWordAsAHiddenOrABonusWord) {
    const auto before = files();
    start().reset();
    const auto after = files();

    // Level 1 hides AS SAT now: SAT keeps its place in the new list, AT is a bonus word.
    EXPECT_EQ(record(after.at("player1.fun")).members,
              (std::vector<eng::nrbf::Member>{{"bools", flags({1}, 10)}, {"score", 1}}));
    EXPECT_EQ(text(after.at("bonus1.txt")), "AT\n");
    // Level 2 was won and moved on from: it stays so, its new word not found.
    EXPECT_EQ(record(after.at("player2.fun")).members,
              (std::vector<eng::nrbf::Member>{{"bools", flags({}, 10)}, {"score", 0}}));
    // Level 21 hides AWL LAW SAW WAS SLAW: LAW is its second row, LAWS a bonus word.
    EXPECT_EQ(record(after.at("player21.fun")).members,
              (std::vector<eng::nrbf::Member>{{"bools", flags({1}, 10)}, {"score", 1}}));
    EXPECT_EQ(text(after.at("bonus21.txt")), "LAWS\n");
    // Level 85 did not change, level 22 was never played: their files are as they were.
    EXPECT_EQ(after.at("player85.fun"), before.at("player85.fun"));
    EXPECT_FALSE(after.count("player22.fun") || after.count("bonus22.txt"));
    EXPECT_FALSE(after.count(std::string(wordlists::kJournalName)));

    // Coins and every other setting are as they were; only the pack's mark is new.
    eng::SettingsStore::Values values, old;
    ASSERT_FALSE(eng::SettingsStore::parse(text(after.at("settings.txt")), values));
    ASSERT_FALSE(eng::SettingsStore::parse(text(before.at("settings.txt")), old));
    EXPECT_TRUE(values.count("wordLists"));
    values.erase("wordLists");
    EXPECT_EQ(values, old);

    // And the levels play on from there.
    std::unique_ptr<quillorn::Game> game = start();
    json s = state(*game, "open 1\n");
    EXPECT_EQ(s["words"], json({"AS", "SAT"}));
    EXPECT_EQ(s["rows"], json({"Untagged", "1"}));
    EXPECT_EQ(s["bonus"], json({"AT"}));
    EXPECT_EQ(s["coins"], 84);
    s = state(*game, "trace AT\ntrace AS\nwait 2\n");
    EXPECT_EQ(s["coins"], 86);  // AT is found already: only AS pays
    EXPECT_EQ(s["score"], 2);
}

TEST_F(SavesOfAnEarlierPack, AreMappedOnlyAtTheFirstStart) {
    start().reset();
    const auto once = files();
    std::unique_ptr<quillorn::Game> game = start();
    game.reset();
    EXPECT_EQ(files(), once);
}

// A kill at each instant of each write of the first start, then a start that runs on: the same files as
// a first start that was never killed.
TEST_F(SavesOfAnEarlierPack, AKillAtAnyInstantOfTheFirstStartLosesNoWord) {
    start().reset();
    const auto expected = files();
    int kills = 0;
    for (int killAt = 1;; ++killAt) {
        copySaves();
        int steps = 0;
        bool killed = false;
        try {
            start([&](eng::WriteStep) {
                if (++steps >= killAt) throw Killed{};
            }).reset();
        } catch (const Killed&) {
            killed = true;
        }
        if (!killed) break;
        ++kills;
        start().reset();
        EXPECT_EQ(files(), expected) << "killed at write step " << killAt;
    }
    EXPECT_GT(kills, 10);  // the journal, four files, the settings: each with its five steps
}

// The pack the game ships, and a data folder the game of 2026-12-31 wrote on its own pack: the player
// found NIT and TIN on level 12, won level 13 and moved on, found UP, PUS and UPS on level 19, LAW on
// level 21, NOW, GOWN and WRONG on level 120, DIE, CITED and DEFICIT on level 400 (seven letters then,
// five now), ACE and CHEAP on level 401 (five then, seven now) and AID, AXED, FIXED and AFFIXED on level
// 553, by that game's headless runner (--seed 1, after set whichLevel 600 and set sound 0; 81 coins).
// Each level's list then is content/previous-words.txt's, or today's for a level it does not name.
class SavesOfTheShippedPack : public SavesOfAnEarlierPack {
protected:
    SavesOfTheShippedPack()
        : SavesOfAnEarlierPack("saves-shipped-2026-12-31", fs::path(QUILLORN_SOURCE_DIR) / "content/levels.txt") {
        const levelpack::Pack pack = levelpack::loadFile(packFile);
        EXPECT_TRUE(pack.faults.empty());
        for (const levelpack::Level& level : pack.levels) today.push_back(level.words);
        const std::vector<std::uint8_t> text = fileBytes(packFile.parent_path() / "previous-words.txt");
        previous = levelpack::parsePreviousWords(std::string(text.begin(), text.end())).byLevel;
    }
    const std::vector<std::string>& listThen(int level) const {
        const auto changed = previous.find(level);
        return changed != previous.end() ? changed->second : today.at(static_cast<std::size_t>(level) - 1);
    }
    // The words the folder holds as found on a level: those its flags mark in `list`, then its bonus words.
    std::vector<std::string> found(const std::map<std::string, std::vector<std::uint8_t>>& files, int level,
                                   const std::vector<std::string>& list) const {
        std::vector<std::string> words;
        const eng::nrbf::ClassRecord progress = record(files.at("player" + std::to_string(level) + ".fun"));
        const auto& flags = std::get<std::vector<bool>>(progress.members.at(0).value);
        for (std::size_t i = 0; i < flags.size(); ++i)
            if (flags[i]) words.push_back(i < list.size() ? list[i] : "(a flag past the list)");
        EXPECT_EQ(std::get<std::int32_t>(progress.members.at(1).value), static_cast<std::int32_t>(words.size()))
            << "level " << level << "'s score";
        if (const auto bonus = files.find("bonus" + std::to_string(level) + ".txt"); bonus != files.end()) {
            std::istringstream lines(text(bonus->second));
            for (std::string word; std::getline(lines, word);) words.push_back(word);
        }
        std::sort(words.begin(), words.end());
        return words;
    }

    const std::map<int, std::vector<std::string>> kFoundThen = {
        {12, {"NIT", "TIN"}},
        {13, {}},
        {19, {"PUS", "UP", "UPS"}},
        {21, {"LAW"}},
        {120, {"GOWN", "NOW", "WRONG"}},
        {400, {"CITED", "DEFICIT", "DIE"}},
        {401, {"ACE", "CHEAP"}},
        {553, {"AFFIXED", "AID", "AXED", "FIXED"}}};
    std::vector<std::vector<std::string>> today;
    std::map<int, std::vector<std::string>> previous;
};

TEST_F(SavesOfTheShippedPack, KeepEveryWordFoundAndTheCoinsAndSettings) {
    // Seven of the levels changed, one did not: else this tests nothing.
    for (int level : {12, 13, 19, 120, 400, 401, 553}) ASSERT_TRUE(previous.count(level)) << "level " << level;
    ASSERT_FALSE(previous.count(21));
    const auto before = files();
    for (const auto& [level, words] : kFoundThen) ASSERT_EQ(found(before, level, listThen(level)), words) << level;

    start().reset();
    const auto after = files();
    for (const auto& [level, words] : kFoundThen) {
        const std::vector<std::string>& list = today.at(static_cast<std::size_t>(level) - 1);
        EXPECT_EQ(found(after, level, list), words) << "level " << level;
        // A word hidden still is found in its row; only a word no longer hidden is a bonus word.
        std::vector<std::string> bonus;
        if (after.count("bonus" + std::to_string(level) + ".txt")) {
            std::istringstream lines(text(after.at("bonus" + std::to_string(level) + ".txt")));
            for (std::string word; std::getline(lines, word);) bonus.push_back(word);
        }
        for (const std::string& word : bonus)
            EXPECT_EQ(std::count(list.begin(), list.end(), word), 0) << word << " is hidden on level " << level;
    }
    EXPECT_EQ(after.at("player21.fun"), before.at("player21.fun"));
    EXPECT_FALSE(after.count(std::string(wordlists::kJournalName)));
    eng::SettingsStore::Values values, old;
    ASSERT_FALSE(eng::SettingsStore::parse(text(after.at("settings.txt")), values));
    ASSERT_FALSE(eng::SettingsStore::parse(text(before.at("settings.txt")), old));
    EXPECT_EQ(values.erase("wordLists"), 1u);
    EXPECT_EQ(values, old);

    // In the game: level 120's new wheel lists its three words on the bonus card, and a word found then
    // is found now, on level 12 as a bonus word, not paid again.
    std::unique_ptr<quillorn::Game> game = start();
    json s = state(*game, "open 120\n");
    EXPECT_EQ(s["bonus"].size(), 3u);
    EXPECT_EQ(s["score"], 0);
    s = state(*game, "open 12\ntrace NIT\n");
    EXPECT_EQ(s["message"], "Already found");
    EXPECT_EQ(s["coins"], 81);
    EXPECT_EQ(s["bonus"], json({"NIT"}));
    // A wheel that changed its size reads the progress file made for it, not as a damaged one: level
    // 401's seven letters show its two words of then, hidden or bonus words.
    std::ostringstream log;
    std::istringstream script("open 401\n");
    ASSERT_EQ(quillorn::runScript(*game, script, log), 0);
    EXPECT_EQ(log.str().find("damaged"), std::string::npos) << log.str();
    s = json::parse(quillorn::stateJson(*game));
    EXPECT_EQ(s["controller"], "Letters7");
    const std::vector<std::string>& list = today.at(400);
    const auto hidden = std::count_if(list.begin(), list.end(), [](const std::string& w) { return w == "ACE" || w == "CHEAP"; });
    EXPECT_EQ(s["score"], hidden);
    EXPECT_EQ(s["bonus"].size(), static_cast<std::size_t>(2 - hidden));
}

// Killed with the journal written and some levels' files replaced, the next start finishes the job.
TEST_F(SavesOfTheShippedPack, AKillHalfWayThroughLosesNoWord) {
    const auto before = files();
    int steps = 0;
    start([&](eng::WriteStep) { ++steps; }).reset();
    const auto expected = files();
    copySaves();
    int step = 0;
    EXPECT_THROW(start([&](eng::WriteStep) {
                     if (++step >= steps / 2) throw Killed{};
                 }).reset(),
                 Killed);
    const auto killed = files();
    EXPECT_TRUE(killed.count(std::string(wordlists::kJournalName)));
    // Of the files the first start changes, some are new already and some still as they were.
    int replaced = 0, waiting = 0;
    for (const auto& [name, bytes] : expected) {
        if (before.count(name) && before.at(name) == bytes) continue;
        if (killed.count(name) && killed.at(name) == bytes) ++replaced;
        else if (before.count(name) ? killed.at(name) == before.at(name) : !killed.count(name)) ++waiting;
    }
    EXPECT_GT(replaced, 0);
    EXPECT_GT(waiting, 0);

    start().reset();
    EXPECT_EQ(files(), expected);
    for (const auto& [level, words] : kFoundThen)
        EXPECT_EQ(found(files(), level, today.at(static_cast<std::size_t>(level) - 1)), words) << "level " << level;
}

TEST(WordListRemap, FlagsFollowTheirWordsAndLostWordsBecomeBonusWords) {
    struct Case {
        std::vector<bool> oldFlags;
        std::vector<std::string> oldWords, newWords, bonusBefore;
        std::vector<bool> flags;
        std::vector<std::string> bonus;
    };
    const std::vector<Case> cases = {
        // moved, kept, gone
        {{true, false, true}, {"AS", "AT", "SAT"}, {"SAT", "TAS"}, {}, {true, false, false, false}, {"AS"}},
        // a word already a bonus word is not listed twice; earlier bonus words keep their order
        {{true, true}, {"AB", "BA"}, {"BA"}, {"ZA", "AB"}, {true, false, false, false}, {"ZA", "AB"}},
        // flags past the old list hold no word
        {{false, false, true, true}, {"OH", "HO"}, {"HO", "OH"}, {}, {false, false, false, false}, {}},
        // a word whose new row lies past the board's flags is kept as a bonus word
        {{true}, {"EEE"}, {"A", "B", "C", "D", "EEE"}, {}, {false, false, false, false}, {"EEE"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const wordlists::Remapped r = wordlists::remap(c.oldFlags, c.oldWords, c.newWords, 4, c.bonusBefore);
        EXPECT_EQ(r.flags, c.flags) << "case " << i;
        EXPECT_EQ(r.bonus, c.bonus) << "case " << i;
    }
}

TEST(WordListJournal, ReadsBackWhatItWroteAndNothingElse) {
    const wordlists::Files files = {{"bonus3.txt", {'A', 'T', '\n'}}, {"player3.fun", {0, 1, '\n', 2}}};
    const std::vector<std::uint8_t> bytes = wordlists::writeJournal(files);
    EXPECT_EQ(wordlists::readJournal(bytes), files);
    // Cut anywhere, it is no journal.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(wordlists::readJournal({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)})) << n;
    // It names only the levels' own files in the data folder.
    for (const char* name : {"../player3.fun", "settings.txt", "player0.fun", "player03.fun", "bonus3.txt.tmp",
                             "player.fun", "bonus.txt", "player1x.fun", "player-1.fun", "player1.txt", "bonus1.fun",
                             "xplayer1.fun", "player1234567890.fun", "Player1.fun", "player1.fun "}) {
        const std::vector<std::uint8_t> bad = wordlists::writeJournal({{name, {'A', '\n'}}});
        EXPECT_FALSE(wordlists::readJournal(bad)) << name;
    }
    for (const char* name : {"player1.fun", "bonus10.txt", "player999999999.fun", "bonus123456789.txt"}) {
        const wordlists::Files one = {{name, {'A', '\n'}}};
        EXPECT_EQ(wordlists::readJournal(wordlists::writeJournal(one)), one) << name;
    }
}

}  // namespace
