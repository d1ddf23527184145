// The game's saves as a player meets them: written at the end of the frame that made them, once, and
// kept through a full or read-only data folder until it can be written again.
#include <cerrno>

#include "GameSession.h"
#include "Scripts/ProgressFile.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/StorageHealth.h"
#include "engine/ui/Text.h"

namespace {

const char* kPack = "CAT: ACT CAT\nTEN: NET TEN\n";

std::vector<bool> flags(const std::vector<int>& on) {
    std::vector<bool> f(10, false);
    for (int i : on) f[static_cast<std::size_t>(i)] = true;
    return f;
}

/// Counts the files the session's game writes while alive; with `full`, every write fails as on a full disk.
class WriteWatch {
public:
    explicit WriteWatch(GameSession& session, bool full = false) : m_runtime(session.game().runtime()) {
        m_full = full;
        m_runtime.setWriteFault([this](eng::WriteStep step) {
            if (step == eng::WriteStep::CreatedTemp) ++m_started;
            if (m_full && step == eng::WriteStep::WrotePart) throw eng::InjectedWriteError{ENOSPC};
        });
    }
    ~WriteWatch() { m_runtime.setWriteFault({}); }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;
    int started() const { return m_started; }
    void setFull(bool full) { m_full = full; }

private:
    eng::Runtime& m_runtime;
    int m_started = 0;
    bool m_full = false;
};

TEST(Saves, AWordIsOnDiskWhenItsFrameEndsAndStillFramesWriteNothing) {
    GameSession s(kPack);
    s.run("open 1\nframes 30");
    {
        WriteWatch watch(s);
        s.run("frames 120");
        EXPECT_EQ(watch.started(), 0) << "a frame that changed nothing wrote a file";
    }
    WriteWatch watch(s);
    // The trace's release is the last frame the command runs: the word is saved by its end.
    s.run("trace CAT");
    EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {flags({1}), 1}));
    EXPECT_EQ(eng::SettingsStore(s.dataDir() / "settings.txt").getInt("coins"), 3);
    EXPECT_EQ(watch.started(), 2);  // the progress file and the settings, once each
}

TEST(Saves, AFullFolderIsLoggedOnceLosesNothingAndIsWrittenOnceItCan) {
    GameSession s(kPack);
    s.run("open 1\ntrace ACT");
    const std::vector<std::uint8_t> before = fileBytes(s.progressFile(1));
    std::vector<std::string> lines;
    {
        WriteWatch full(s, true);
        lines = s.logLines("trace CAT\nframes 60\nopen 0\nopen 1\nframes 60");
        // Play goes on: the level comes back with both words from the saves still waiting.
        EXPECT_EQ(s.state()["found"], nlohmann::json(flags({0, 1})));
        EXPECT_EQ(fileBytes(s.progressFile(1)), before);
    }
    int failures = 0;
    for (const std::string& line : lines)
        if (line.find("No space left on device") != std::string::npos) ++failures;
    EXPECT_EQ(failures, 2) << "one line for the progress file and one for the settings, not one a frame";

    const std::vector<std::string> after = s.logLines("wait 2");
    EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {flags({0, 1}), 2}));
    EXPECT_EQ(after.size(), 2u);
    s.reopen();
    s.run("open 1");
    EXPECT_EQ(s.state()["found"], nlohmann::json(flags({0, 1})));
}

bool noteShown(const nlohmann::json& state) {
    for (const auto& name : state["shown"])
        if (name == "saveProblem") return true;
    return false;
}

std::string noteText(GameSession& s) {
    const eng::GameObject* text = s.game().runtime().scene().find("saveProblemText");
    return text ? text->get<eng::Text>()->text : "";
}

// While saves fail the player sees why, on every screen, and the disk is tried again now and then,
// not every frame; the note goes with the first save that works.
TEST(Saves, AFailingSaveShowsANoteRetriesSpacedOutAndTheNoteGoesWhenItWorks) {
    GameSession s(kPack);
    s.run("open 1");
    EXPECT_FALSE(noteShown(s.state()));
    WriteWatch watch(s, true);
    s.run("trace CAT\nframes 1");  // the save fails as the trace's frame ends; the next shows the note
    EXPECT_TRUE(noteShown(s.state()));
    EXPECT_EQ(noteText(s), "Progress can't be saved: the disk is full");
    const int tries = watch.started();
    s.run("wait 10");
    // Two files tried every two seconds: five rounds in ten seconds, where every frame would make 1,200.
    EXPECT_LE(watch.started() - tries, 12);
    EXPECT_GE(watch.started() - tries, 8);
    s.run("open 0");
    EXPECT_TRUE(noteShown(s.state())) << "the note follows the player to the menu";

    watch.setFull(false);
    s.run("wait 2.1");
    EXPECT_FALSE(noteShown(s.state()));
    EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {flags({1}), 1}));
    EXPECT_TRUE(s.game().finishSaves().empty());
}

// Any frontend can report its own storage (the web page its browser storage): the same note shows.
TEST(Saves, AFrontendsStorageProblemShowsTheSameNote) {
    GameSession s(kPack);
    eng::StorageHealth& health = s.game().runtime().platform().storageHealth;
    health.setProblem("browser", "the browser refused to store it");
    s.run("frames 1");
    EXPECT_TRUE(noteShown(s.state()));
    EXPECT_EQ(noteText(s), "Progress can't be saved: the browser refused to store it");
    s.run("open 1\ntrace CAT\nopen 0");  // the files' saves working do not clear the browser's problem
    EXPECT_TRUE(noteShown(s.state()));
    health.clearProblem("browser");
    s.run("frames 1");
    EXPECT_FALSE(noteShown(s.state()));
}

// What a run could not write is named at its end, file by file.
TEST(Saves, WhatCouldNotBeWrittenIsListedWhenTheGameEnds) {
    GameSession s(kPack);
    s.run("open 1");
    WriteWatch watch(s, true);
    s.run("trace CAT");
    const std::vector<std::string> unsaved = s.game().finishSaves();
    ASSERT_EQ(unsaved.size(), 2u);
    EXPECT_EQ(unsaved[0], (s.dataDir() / "settings.txt").string() + " (the disk is full)");
    EXPECT_EQ(unsaved[1], s.progressFile(1).string() + " (the disk is full)");
}

}  // namespace
