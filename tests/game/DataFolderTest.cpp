// The data folder belongs to one game at a time, and the game touches only its own files in it.
#include <gtest/gtest.h>

#include "GameSession.h"
#include "Scripts/ProgressFile.h"
#include "engine/io/SettingsStore.h"
#include "platform/headless/HeadlessDevices.h"

namespace {

using nlohmann::json;

const char* kPack = "CAT: ACT CAT\nTEN: NET TEN\n";

std::unique_ptr<quillorn::Game> secondGame(GameSession& first, bool playWithoutSaving) {
    quillorn::GameOptions options;
    options.dataDir = first.dataDir();
    options.levelPack = first.packDir() / "levels.txt";
    options.seed = 3;
    options.playWithoutSavingWhenInUse = playWithoutSaving;
    auto game = std::make_unique<quillorn::Game>(options, quillorn::headlessDevices(adviews::simulated()));
    game->boot();
    return game;
}

std::string runOn(quillorn::Game& game, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(quillorn::runScript(game, in, out), 0) << out.str();
    return out.str();
}

// The runner's second start on a held folder is refused outright (the command line exits 1 with it).
TEST(DataFolder, ASecondGameOnAHeldFolderIsRefused) {
    GameSession first(kPack);
    try {
        secondGame(first, false);
        ADD_FAILURE() << "the second game started";
    } catch (const quillorn::FolderInUse& e) {
        EXPECT_NE(std::string(e.what()).find("is in use by another Quillorn"), std::string::npos) << e.what();
    }
    first.run("open 1\ntrace CAT");  // the first game was not disturbed
    EXPECT_EQ(fileBytes(first.progressFile(1)), progress::encode("Letters3", {{false, true, false, false, false, false, false, false, false, false}, 1}));
}

// The window's second start plays, says so, and writes nothing: the first game's words stay its own.
TEST(DataFolder, ASecondWindowPlaysWithoutSavingAndSaysSo) {
    GameSession first(kPack);
    first.run("open 1\ntrace CAT");
    const std::vector<std::uint8_t> progress = fileBytes(first.progressFile(1));
    const std::vector<std::uint8_t> settings = fileBytes(first.dataDir() / "settings.txt");
    {
        std::unique_ptr<quillorn::Game> second = secondGame(first, true);
        runOn(*second, "frames 1");
        const json menu = json::parse(quillorn::stateJson(*second));
        EXPECT_EQ(menu["shown"].back(), "saveProblem");
        EXPECT_NE(std::find(menu["shown"].begin(), menu["shown"].end(), "folderInUse"), menu["shown"].end());
        runOn(*second, "click folderInUseOk\nopen 1\ntrace ACT\nopen 0\nopen 1");
        const json level = json::parse(quillorn::stateJson(*second));
        EXPECT_EQ(level["found"][0], true) << "the second game plays on from memory";
        EXPECT_EQ(std::count(level["shown"].begin(), level["shown"].end(), "folderInUse"), 0);
        EXPECT_EQ(level["shown"].back(), "saveProblem");
        EXPECT_FALSE(second->finishSaves().empty());
    }
    EXPECT_EQ(fileBytes(first.progressFile(1)), progress);
    EXPECT_EQ(fileBytes(first.dataDir() / "settings.txt"), settings);
}

// Once the first game ends, the folder is free again.
TEST(DataFolder, TheLockGoesWithTheGameThatHeldIt) {
    GameSession first(kPack);
    first.reopen();  // the old game let go of the lock as it ended, and the new one takes it
    std::unique_ptr<quillorn::Game> again;
    EXPECT_THROW(again = secondGame(first, false), quillorn::FolderInUse);
}

// Only the temporary files of the game's own names go at start: everything else in the folder, and
// whatever a link names, stays.
TEST(DataFolder, StartupClearsOnlyTheGamesOwnTemporaryFiles) {
    GameSession s(kPack);
    const std::filesystem::path dir = s.dataDir();
    const char* ours[] = {"settings.txt.tmp", "settings-previous.txt.tmp", "player3.fun.tmp", "bonus12.txt.tmp", "wordlists.journal.tmp",
                          "hints7.txt.tmp", "daily.txt.tmp", "daily-2027-01-05.fun.tmp", "daily-2027-01-05-bonus.txt.tmp",
                          "daily-2028-02-29-hints.txt.tmp"};
    const char* theirs[] = {"notes.tmp", "player04.fun.tmp", "playerX.fun.tmp", "settings.tmp", "other.txt.tmp",
                            "player3.fun.tmp.tmp", "daily-2027-02-29.fun.tmp", "daily-2027-1-05.fun.tmp", "daily-2027-01-05.txt.tmp"};
    for (const char* name : ours) std::ofstream(dir / name) << "half a write";
    for (const char* name : theirs) std::ofstream(dir / name) << "someone's";
    std::ofstream(s.packDir() / "victim") << "untouched";
    std::filesystem::create_symlink(s.packDir() / "victim", dir / "player8.fun.tmp");
    std::filesystem::create_symlink(s.packDir() / "victim", dir / "linked.tmp");
    std::filesystem::create_directories(dir / "hints2.txt.tmp");
    s.reopen();
    for (const char* name : ours) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const char* name : theirs) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "player8.fun.tmp")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "linked.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "hints2.txt.tmp"));
    std::ifstream victim(s.packDir() / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "untouched");
}

// The highest open level survives a damaged settings file: the previous generation holds it.
TEST(DataFolder, ADamagedSettingsFileComesBackFromThePreviousOne) {
    GameSession s(kPack);
    s.run("set whichLevel 100\nset coins 40\nframes 1\nopen 1\ntrace CAT");
    const std::filesystem::path settings = s.dataDir() / "settings.txt";
    std::ofstream(settings, std::ios::app) << "whichLevel=1\n";  // damage: the checksum no longer holds
    s.reopen();
    const json stored = s.settings();
    EXPECT_EQ(stored["whichLevel"], 100);
    EXPECT_EQ(stored["coins"], 40) << "one save back: the word's coins are the change lost";
    EXPECT_TRUE(std::filesystem::exists(s.dataDir() / "settings.txt.damaged"));
}

// Counts come back in the range play gives them, even from a file whose checksum holds.
TEST(DataFolder, StoredCountsAreReadInTheirRange) {
    struct Case {
        const char* key;
        const char* stored;
        int read;
    };
    const Case cases[] = {{"coins", "-50", 0}, {"whichLevel", "0", 1}, {"whichLevel", "-7", 1}, {"howMany", "-2", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        GameSession s(kPack);
        s.run("frames 1");  // the game has written what it holds: its end writes nothing over the file below
        {
            eng::SettingsStore store(s.dataDir() / "settings.txt");
            store.setInt(c.key, std::stoi(c.stored));
        }
        s.reopen();
        s.run("frames 1");  // the menu counts its start in howMany
        EXPECT_EQ(s.settings()[c.key], c.read);
    }
    GameSession s(kPack);
    s.run("set coins -5\nopen 1");
    EXPECT_EQ(s.state()["coins"], 0);
}

}  // namespace
