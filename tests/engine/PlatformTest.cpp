#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "EngineTestSupport.h"
#include "engine/Platform.h"

namespace {

using enginetest::TestRuntime;

eng::Platform loggingTo(const iotest::LogCapture& capture) {
    eng::Platform platform;
    platform.log = capture.log();
    return platform;
}

// The log and the write-fault hook belong to one runtime's platform: two games alive at once never
// see each other's lines or faults, and neither touches anything the other does not own.
TEST(PlatformTest, TwoRuntimesKeepTheirLogsAndWriteFaultsApart) {
    iotest::LogCapture firstLog, secondLog;
    TestRuntime first({}, loggingTo(firstLog));
    TestRuntime second({}, loggingTo(secondLog));
    first.rt().setWriteFault([](eng::WriteStep step) {
        if (step == eng::WriteStep::WrotePart) throw eng::InjectedWriteError{ENOSPC};
    });

    const std::filesystem::path firstFile = first.rt().appDataDir() / "player1.fun";
    const std::filesystem::path secondFile = second.rt().appDataDir() / "player1.fun";
    first.rt().saves().put(firstFile, iotest::bytesOf("first"));
    second.rt().saves().put(secondFile, iotest::bytesOf("second"));
    first.frames(1);
    second.frames(1);
    EXPECT_FALSE(std::filesystem::exists(firstFile));
    EXPECT_EQ(iotest::readRaw(secondFile), "second");
    ASSERT_EQ(firstLog.lines().size(), 1u);
    EXPECT_NE(firstLog.lines()[0].find("No space left on device"), std::string::npos) << firstLog.lines()[0];
    EXPECT_TRUE(secondLog.lines().empty()) << secondLog.lines().front();

    EXPECT_FALSE(second.rt().scenes().loadScene("nowhere"));
    EXPECT_EQ(firstLog.lines().size(), 1u);
    ASSERT_EQ(secondLog.lines().size(), 1u);
    EXPECT_NE(secondLog.lines()[0].find("not in the build list"), std::string::npos) << secondLog.lines()[0];

    // Once its hook is gone, the first game's waiting save goes through at its next try.
    first.rt().setWriteFault({});
    first.frames(static_cast<int>(eng::Runtime::kSaveRetrySec / TestRuntime::kFrame) + 1);
    EXPECT_EQ(iotest::readRaw(firstFile), "first");
}

}  // namespace
