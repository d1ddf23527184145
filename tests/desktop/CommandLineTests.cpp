// The game's executable as a player or a script starts it: bad options and scripts are refused with
// a clear message and a non-zero exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// Two runners on one folder: the second is turned away with status 1 while the first plays on and
// saves. The first reads its script from a pipe the test holds open, so it is still running.
TEST(CommandLine, ASecondRunnerOnTheSameFolderIsTurnedAway) {
    testsupport::TempDir dir;
    const std::string game = testsupport::gameProgram(), data = (dir / "data").string();
    const std::string script =
        "set -u; mkfifo " + (dir / "in").string() + "\n" +
        game + " --headless --data-dir " + data + " <" + (dir / "in").string() + " >" + (dir / "first.out").string() + " 2>&1 &\n" +
        "exec 3>" + (dir / "in").string() + "\n" +
        "echo 'set coins 3' >&3; echo state >&3\n" +
        "for i in $(seq 200); do [ -f " + data + "/settings.txt ] && break; sleep 0.05; done\n" +
        "echo 'set coins 2' | " + game + " --headless --data-dir " + data + "; echo \"second: $?\"\n" +
        "echo 'set coins 5' >&3; exec 3>&-; wait $!; echo \"first: $?\"\n" +
        "cat " + (dir / "first.out").string();
    const testsupport::Ran ran = runShell(script);
    EXPECT_NE(ran.output.find("quillorn: the data folder " + data + " is in use by another Quillorn"), std::string::npos)
        << ran.output;
    EXPECT_NE(ran.output.find("second: 1"), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("first: 0"), std::string::npos) << ran.output;
    const testsupport::Ran settings = runShell("echo settings | " + game + " --headless --data-dir " + data);
    EXPECT_NE(settings.output.find("\"coins\":5"), std::string::npos) << settings.output;
}

// A second window on a held folder plays on instead of leaving: it says why it saves nothing, writes
// nothing into the folder, and at its end names what it could not save. The first game is a runner kept
// going by a pipe the test holds open; the window runs on SDL's dummy screen and is closed as a desktop
// closes it, with SIGTERM.
TEST(CommandLine, ASecondWindowOnAHeldFolderPlaysWithoutSaving) {
    testsupport::TempDir dir;
    const std::string game = testsupport::gameProgram(), data = (dir / "data").string(), in = (dir / "in").string(),
                      first = (dir / "first.out").string(), second = (dir / "second.out").string();
    const std::string script =
        "set -u; mkfifo " + in + "\n" +
        game + " --headless --data-dir " + data + " <" + in + " >" + first + " 2>&1 &\n" +
        "exec 3>" + in + "\n" +
        "printf 'set coins 3\\nframes 1\\nstate\\n' >&3\n" +
        "for i in $(seq 200); do [ -f " + data + "/settings.txt ] && break; sleep 0.05; done\n" +
        "cksum " + data + "/* > " + (dir / "before").string() + "\n" +
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + game + " --data-dir " + data + " >" + second + " 2>&1 &\n" +
        "window=$!\n" +
        "for i in $(seq 200); do grep -q 'playing without saving' " + second + " && break; sleep 0.05; done\n" +
        "sleep 0.5; kill -0 $window && echo 'the window plays on'\n" +
        "kill -TERM $window; wait $window; echo \"window: $?\"\n" +
        "cksum " + data + "/* | cmp -s - " + (dir / "before").string() + " && echo 'the folder is as it was'\n" +
        "exec 3>&-; wait; cat " + second;
    const testsupport::Ran ran = runShell(script);
    EXPECT_NE(ran.output.find("The data folder " + data + " is in use by another Quillorn; playing without saving"),
              std::string::npos)
        << ran.output;
    EXPECT_NE(ran.output.find("the window plays on"), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("the folder is as it was"), std::string::npos) << ran.output;
    // The menu counted its start: a change this window could not save, so it says so and ends with 3.
    EXPECT_NE(ran.output.find("window: 3"), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("  " + data + "/settings.txt (saving was stopped)"), std::string::npos) << ran.output;
}

// A picture goes only where it is asked for: into no folder that is not there.
TEST(CommandLine, AScreenshotMakesNoFolder) {
    testsupport::TempDir dir;
    const std::filesystem::path picture = dir / "missing" / "shot.png";
    const testsupport::Ran ran = runShell("SDL_VIDEODRIVER=dummy " + testsupport::gameProgram() + " --screenshot " +
                                          picture.string() + " --data-dir " + (dir / "data").string() + " </dev/null");
    EXPECT_NE(ran.status, 0) << ran.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

    // Into a folder that is there, the picture is the one file it adds; a neighbour of a temporary
    // name stays.
    std::filesystem::create_directories(dir / "pictures");
    std::ofstream(dir / "pictures" / "notes.tmp") << "someone's";
    const testsupport::Ran made = runShell("SDL_VIDEODRIVER=dummy " + testsupport::gameProgram() + " --screenshot " +
                                           (dir / "pictures" / "shot.png").string() + " --data-dir " +
                                           (dir / "data").string() + " </dev/null");
    EXPECT_EQ(made.status, 0) << made.output;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "pictures")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"notes.tmp", "shot.png"}));
}

}  // namespace
