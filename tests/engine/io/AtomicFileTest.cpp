#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "IoTestSupport.h"

namespace {

using iotest::bytesOf;
using iotest::readRaw;
using iotest::writeRaw;

class AtomicFileTest : public ::testing::Test {
protected:
    iotest::TempDir dir;
};

TEST_F(AtomicFileTest, WritesReplacesAndReadsBackButMakesNoFolder) {
    auto path = dir / "a/b/save.bin";
    std::vector<std::uint8_t> binary = {0, 1, 2, 0xFF, '\n', 0};
    // A missing folder is a failure, not something to make: a picture's path never grows folders.
    iotest::LogCapture log;
    EXPECT_FALSE(eng::writeFileAtomically(path, binary, log.storage()));
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    std::filesystem::create_directories(dir / "a/b");
    ASSERT_TRUE(eng::writeFileAtomically(path, binary, {}));
    EXPECT_EQ(eng::readWholeFile(path, 100), binary);

    // A shorter replacement must not keep the old tail; an empty one gives an empty file.
    ASSERT_TRUE(eng::writeFileAtomically(path, bytesOf("xy"), {}));
    EXPECT_EQ(readRaw(path), "xy");
    ASSERT_TRUE(eng::writeFileAtomically(path, {}, {}));
    EXPECT_EQ(eng::readWholeFile(path, 0), std::vector<std::uint8_t>{});
    EXPECT_FALSE(std::filesystem::exists(dir / "a/b/save.bin.tmp"));
}

struct CrashCase {
    eng::WriteStep step;
    bool hadOldFile;
};

class AtomicFileCrashTest : public ::testing::TestWithParam<CrashCase> {
protected:
    iotest::TempDir dir;
};

// Whatever instant the process dies at, the file holds the whole old content or the whole new one.
TEST_P(AtomicFileCrashTest, CrashLeavesOldOrNewNeverPartial) {
    const auto [step, hadOldFile] = GetParam();
    auto path = dir / "progress.dat";
    const std::string oldText = "old content that is longer than the new";
    const std::string newText = "new content";
    if (hadOldFile) {
        ASSERT_TRUE(eng::writeFileAtomically(path, bytesOf(oldText), {}));
    }
    {
        // The write has to announce this step through the hook; if it does not, nothing throws and
        // EXPECT_THROW fails.
        iotest::CrashAt crash(step);
        EXPECT_THROW(eng::writeFileAtomically(path, bytesOf(newText), crash.storage()), iotest::SimulatedCrash);
    }
    // The rename is the commit point, and its hook fires once the new file is in place. At the
    // four earlier steps the target must be as it was: the old text, or no file at all.
    bool renamed = step == eng::WriteStep::Renamed;
    if (renamed) {
        EXPECT_EQ(readRaw(path), newText);
    } else if (hadOldFile) {
        EXPECT_EQ(readRaw(path), oldText);
    } else {
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // The next run's write must succeed over any temp file the crash left behind.
    ASSERT_TRUE(eng::writeFileAtomically(path, bytesOf("after"), {}));
    EXPECT_EQ(readRaw(path), "after");
    EXPECT_FALSE(std::filesystem::exists(dir / "progress.dat.tmp"));
}

std::vector<CrashCase> allCrashCases() {
    std::vector<CrashCase> cases;
    // Five steps, each with and without an old file, give ten cases.
    for (auto step : iotest::kAllSteps) {
        cases.push_back({step, true});
        cases.push_back({step, false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, AtomicFileCrashTest, ::testing::ValuesIn(allCrashCases()),
                         [](const auto& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores. Step and flag together give, for example,
                             // WrotePart_NoOldFile.
                             return std::string(iotest::stepName(info.param.step)) +
                                    (info.param.hadOldFile ? "_OverOldFile" : "_NoOldFile");
                         });

TEST_F(AtomicFileTest, FailedWriteLogsOneLineAndLeavesNoTrace) {
    struct Case {
        const char* what;
        std::filesystem::path path;
        const char* reason;
    };
    // A folder in the way of the rename, and a file in the way of the parent folder.
    std::filesystem::create_directories(dir / "taken/inner");
    writeRaw(dir / "taken/inner/keep.txt", "keep");
    writeRaw(dir / "plainfile", "plain");
    // The system messages "Is a directory" and "Not a directory" both contain the word looked for.
    const Case cases[] = {
        {"target is a folder", dir / "taken", "directory"},
        {"parent is a file", dir / "plainfile/save.bin", "directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        iotest::LogCapture log;
        EXPECT_FALSE(eng::writeFileAtomically(c.path, bytesOf("data"), log.storage()));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.path.string()), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
        // The += appends to the file name itself, giving taken.tmp beside the target, where /
        // would name an entry inside it.
        auto temp = c.path;
        temp += ".tmp";
        EXPECT_FALSE(std::filesystem::exists(temp));
    }
    EXPECT_EQ(readRaw(dir / "taken/inner/keep.txt"), "keep");
    EXPECT_EQ(readRaw(dir / "plainfile"), "plain");
}

TEST_F(AtomicFileTest, ReadWholeFileRefusesWhatItShouldNotLoad) {
    writeRaw(dir / "ten", "0123456789");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // The limit is inclusive: ten bytes load with a limit of 10 and are refused with 9.
    EXPECT_EQ(eng::readWholeFile(dir / "ten", 10), bytesOf("0123456789"));
    EXPECT_EQ(eng::readWholeFile(dir / "ten", 9), std::nullopt);
    EXPECT_EQ(eng::readWholeFile(dir / "missing", 100), std::nullopt);
    // The limit is generous here, so the refusal has to come from the path being a folder and not
    // from its size.
    EXPECT_EQ(eng::readWholeFile(dir.path(), 1 << 20), std::nullopt);
    // A FIFO would block forever with no writer: it must be refused, not read.
    EXPECT_EQ(eng::readWholeFile(dir / "fifo", 100), std::nullopt);
}

TEST_F(AtomicFileTest, MoveAsideNeverReplacesAnEarlierCopy) {
    auto path = dir / "settings.txt";
    const std::string expected[] = {"settings.txt.damaged", "settings.txt.damaged.1", "settings.txt.damaged.2"};
    for (int i = 0; i < 3; ++i) {
        writeRaw(path, "copy " + std::to_string(i));
        auto moved = eng::moveAside(path);
        ASSERT_TRUE(moved.has_value());
        EXPECT_EQ(*moved, dir / expected[i]);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // Read back only after the three moves, so a later move that overwrote an earlier copy would
    // show.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readRaw(dir / expected[i]), "copy " + std::to_string(i));
    EXPECT_EQ(eng::moveAside(dir / "missing"), std::nullopt);
}

TEST_F(AtomicFileTest, LinkPlantedAtTheTempNameIsNeverWrittenThrough) {
    auto path = dir / "save.bin";
    auto temp = dir / "save.bin.tmp";
    writeRaw(dir / "victim", "untouched");
    // A writer that simply opened the temp name would follow this link and overwrite victim.
    std::filesystem::create_symlink(dir / "victim", temp);
    ASSERT_TRUE(eng::writeFileAtomically(path, bytesOf("new"), {}));
    EXPECT_EQ(readRaw(dir / "victim"), "untouched");
    EXPECT_EQ(readRaw(path), "new");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    // symlink_status looks at the link itself. Plain exists() follows it and would report a
    // dangling link as absent.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
}

TEST_F(AtomicFileTest, StaleTempsOfOwnNamesAreClearedWithoutFollowingLinks) {
    const auto own = [](std::string_view name) { return name == "settings.txt" || name == "save.bin"; };
    writeRaw(dir / "settings.txt", "keep");
    writeRaw(dir / "settings.txt.tmp", "half a write");
    writeRaw(dir / "victim", "untouched");
    writeRaw(dir / "notes.tmp", "another program's");
    std::filesystem::create_symlink(dir / "victim", dir / "save.bin.tmp");
    std::filesystem::create_symlink(dir / "victim", dir / "Letters3.dat.tmp");
    std::filesystem::create_directories(dir / "folder.tmp");
    EXPECT_EQ(eng::clearStaleTemps(dir.path(), own), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.txt.tmp"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "save.bin.tmp")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Letters3.dat.tmp"));
    EXPECT_EQ(readRaw(dir / "notes.tmp"), "another program's");
    EXPECT_EQ(readRaw(dir / "settings.txt"), "keep");
    EXPECT_EQ(readRaw(dir / "victim"), "untouched");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.tmp"));
    EXPECT_EQ(eng::clearStaleTemps(dir / "missing", own), 0);
}

}  // namespace
