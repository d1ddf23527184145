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

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(QUILLORN_SOURCE_DIR) / "tests/game/fixtures";

struct Killed {};  // the process ends at this write step

class SavesOfAnEarlierPack : public testing::Test {
protected:
    SavesOfAnEarlierPack() {
        fs::create_directories(data());
        for (const fs::directory_entry& e : fs::directory_iterator(kFixtures / "saves-2026-12-31"))
            fs::copy_file(e.path(), data() / e.path().filename());
        for (const char* file : {"levels.txt", "previous-words.txt"})
            fs::copy_file(kFixtures / "pack-after-2026-12-31" / file, dir / file);
    }
    fs::path data() const { return dir / "data"; }

    // Starts the game on the folder; a write fault hook that throws kills it at that instant.
    std::unique_ptr<quillorn::Game> start(eng::WriteFaultHook hook = {}) {
        quillorn::GameOptions options;
        options.dataDir = data();
        options.levelPack = dir / "levels.txt";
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
    const auto fixture = [&] {
        fs::remove_all(data());
        fs::create_directories(data());
        for (const fs::directory_entry& e : fs::directory_iterator(kFixtures / "saves-2026-12-31"))
            fs::copy_file(e.path(), data() / e.path().filename());
    };
    int kills = 0;
    for (int killAt = 1;; ++killAt) {
        fixture();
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
    for (const char* name : {"../player3.fun", "settings.txt", "player0.fun", "player03.fun", "bonus3.txt.tmp"}) {
        const std::vector<std::uint8_t> bad = wordlists::writeJournal({{name, {'A', '\n'}}});
        EXPECT_FALSE(wordlists::readJournal(bad)) << name;
    }
}

}  // namespace
