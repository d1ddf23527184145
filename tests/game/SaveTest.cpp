// The game's saves as a player meets them: written at the end of the frame that made them, once, and
// kept through a full or read-only data folder until it can be written again.
#include <cerrno>

#include "GameSession.h"
#include "Scripts/ProgressFile.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SettingsStore.h"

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
        m_runtime.setWriteFault([this, full](eng::WriteStep step) {
            if (step == eng::WriteStep::CreatedTemp) ++m_started;
            if (full && step == eng::WriteStep::WrotePart) throw eng::InjectedWriteError{ENOSPC};
        });
    }
    ~WriteWatch() { m_runtime.setWriteFault({}); }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;
    int started() const { return m_started; }

private:
    eng::Runtime& m_runtime;
    int m_started = 0;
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

    const std::vector<std::string> after = s.logLines("frames 1");
    EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {flags({0, 1}), 2}));
    EXPECT_EQ(after.size(), 2u);
    s.reopen();
    s.run("open 1");
    EXPECT_EQ(s.state()["found"], nlohmann::json(flags({0, 1})));
}

}  // namespace
