/*
 * Checks that queued saves reach the disk only at a flush, survive a failed write and stop after a
 * crash. Faults are injected through the Storage handed to flush(), so one queue can meet a full
 * disk first and a working one later. SettingsStore runs beside it in the full-disk test because
 * both must retry and log in the same way.
 */
#include "engine/io/SaveQueue.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "IoTestSupport.h"
#include "engine/io/SettingsStore.h"

namespace {

using iotest::bytesOf;
using iotest::readRaw;

/// A write-fault hook that fails every write as on a full disk.
const eng::WriteFaultHook kDiskFull = [](eng::WriteStep step) {
    // Unlike SimulatedCrash, this error does not escape from flush(): the write fails and flush()
    // returns false.
    if (step == eng::WriteStep::WrotePart) throw eng::InjectedWriteError{ENOSPC};
};

class SaveQueueTest : public ::testing::Test {
protected:
    iotest::TempDir dir;
};

TEST_F(SaveQueueTest, OnlyTheNewestBytesAreWrittenAtTheFlush) {
    eng::SaveQueue queue;
    const auto file = dir / "Letters3.dat";
    queue.put(file, bytesOf("first"));
    queue.put(file, bytesOf("second"));
    EXPECT_FALSE(std::filesystem::exists(file));
    // Asserted, not just expected, because the next line dereferences the pointer.
    ASSERT_NE(queue.pending(file), nullptr);
    EXPECT_EQ(*queue.pending(file), bytesOf("second"));
    EXPECT_TRUE(queue.flush({}));
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.pending(file), nullptr);
    EXPECT_EQ(readRaw(file), "second");
}

TEST_F(SaveQueueTest, FullDiskIsLoggedOnceKeepsTheOldFileAndSavesOnceItCan) {
    const auto file = dir / "Letters4.dat";
    iotest::writeRaw(file, "old");
    eng::SaveQueue queue;
    eng::SettingsStore settings(dir / "settings.txt");
    iotest::LogCapture log;
    {
        const eng::Storage full{.log = &log.log(), .writeFault = &kDiskFull};
        queue.put(file, bytesOf("new"));
        settings.setInt("coins", 7);
        // Five rounds with two files make ten failed writes, yet only two log lines may result.
        for (int frame = 0; frame < 5; ++frame) {
            EXPECT_FALSE(queue.flush(full));
            EXPECT_FALSE(settings.flush(full));
        }
        EXPECT_EQ(readRaw(file), "old");
        EXPECT_FALSE(std::filesystem::exists(dir / "settings.txt"));
        // A failed flush must keep the bytes pending, or the retry would have nothing to write.
        EXPECT_EQ(*queue.pending(file), bytesOf("new"));
        ASSERT_EQ(log.lines().size(), 2u);  // one line per file, not one per frame
        for (const auto& line : log.lines()) {
            EXPECT_NE(line.find("No space left on device"), std::string::npos) << line;
            EXPECT_NE(line.find("tried again"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(queue.flush(log.storage()));
    EXPECT_TRUE(settings.flush(log.storage()));
    EXPECT_EQ(readRaw(file), "new");
    EXPECT_EQ(eng::SettingsStore(dir / "settings.txt").getInt("coins"), 7);
    // Two failure lines plus one recovery line for each file.
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_NE(log.lines()[2].find("again"), std::string::npos) << log.lines()[2];
    EXPECT_FALSE(std::filesystem::exists(dir / "Letters4.dat.tmp"));
}

TEST_F(SaveQueueTest, ACrashMidWriteStopsTheQueueForGood) {
    const auto file = dir / "Letters5.dat";
    iotest::writeRaw(file, "old");
    eng::SaveQueue queue;
    queue.put(file, bytesOf("new"));
    {
        // At WroteAll the new bytes are only in the temp file, so the old file must be untouched.
        iotest::CrashAt crash(eng::WriteStep::WroteAll);
        EXPECT_THROW(queue.flush(crash.storage()), iotest::SimulatedCrash);
    }
    EXPECT_TRUE(queue.stopped());
    // The storage works again here, but a process that died writes nothing more, so the queue must
    // still refuse.
    EXPECT_FALSE(queue.flush({}));
    EXPECT_EQ(readRaw(file), "old");
}

}  // namespace
