// The game's executable as a player or a script starts it: bad options and scripts are refused with
// a clear message and a non-zero exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "desktop/RunProgram.h"
#include "support/TempDir.h"

namespace {

using testsupport::runShell;

TEST(CommandLine, BadScriptsAndSeedsAreRefusedWithAMessage) {
    testsupport::TempDir dir;
    struct Case {
        const char* args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"--headless --script /tmp", "the script /tmp is a folder, not a file"},
        {"--headless --script /dev/zero", "the script /dev/zero is a device, not a file"},
        {"--headless --script no-such-script", "cannot read script no-such-script"},
        {"--headless --seed ' -5'", "--seed needs a whole number from 0 to 18446744073709551615, not \" -5\""},
        {"--headless --seed -5", "--seed needs a whole number"},
        {"--headless --seed ' 5'", "--seed needs a whole number"},
        {"--headless --seed 18446744073709551616", "--seed needs a whole number"},
        {"--headless --seed 5x", "--seed needs a whole number"},
    };
    for (const Case& c : cases) {
        const testsupport::Ran ran =
            runShell(testsupport::gameProgram() + " --data-dir " + dir.path().string() + " " + c.args + " </dev/null");
        EXPECT_NE(ran.status, 0) << c.args;
        EXPECT_NE(ran.output.find(c.message), std::string::npos) << c.args << "\n" << ran.output;
    }
}

// Standard input without line breaks (here /dev/zero) stops at the first overlong line.
TEST(CommandLine, AnEndlessLineOnStandardInputStopsTheRun) {
    testsupport::TempDir dir;
    const testsupport::Ran ran =
        runShell(testsupport::gameProgram() + " --headless --data-dir " + dir.path().string() + " --script - </dev/zero");
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.output.find("> error: line 1: longer than 4096 characters"), std::string::npos) << ran.output;
}

// A run whose saves could not be written says which files lost what and ends with status 3. A folder
// in the way of the settings file's temporary name makes every write of it fail, even for root.
TEST(CommandLine, ARunThatCouldNotSaveNamesTheFilesAndExitsWithThree) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "settings.txt.tmp");
    const testsupport::Ran ran = runShell("printf 'set coins 5\\nwait 3\\n' | " + testsupport::gameProgram() +
                                          " --headless --data-dir " + dir.path().string());
    EXPECT_EQ(ran.status, 3) << ran.output;
    EXPECT_NE(ran.output.find("quillorn: progress not saved"), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("  " + (dir / "settings.txt").string() + " (something else is in the way"),
              std::string::npos)
        << ran.output;

    std::filesystem::remove(dir / "settings.txt.tmp");
    const testsupport::Ran again = runShell("printf 'set coins 5\\n' | " + testsupport::gameProgram() +
                                            " --headless --data-dir " + dir.path().string());
    EXPECT_EQ(again.status, 0) << again.output;
}

}  // namespace
