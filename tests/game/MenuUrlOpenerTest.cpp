/*
 * Checks how SystemUrlOpener hands an address to an outside program and which addresses it
 * refuses. A small shell script stands in for the opener and writes its arguments to a file in a
 * temporary directory, which the tests then wait for or expect to be absent. Refusals and failed
 * starts are read from a captured log.
 */
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "MenuTestSupport.h"
#include "engine/io/IoTestSupport.h"
#include "platform/url/SystemUrlOpener.h"

namespace {

// A file that cannot be opened gives an empty string, so callers wait for it with appears() first.
std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits (a bounded while) for a file that a started program writes when it is done.
bool appears(const std::filesystem::path& file) {
    // 500 waits of 10 ms, about five seconds at most. The return checks once more, so a file that
    // arrives during the last wait still counts.
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(file);
}

// An opener program that writes down the arguments it got, one per line after their count.
std::filesystem::path recordingOpener(const std::filesystem::path& dir) {
    const std::filesystem::path program = dir / "fake-opener";
    // The script writes args.tmp and then renames it, so a test that sees args never reads it half
    // written. It finds its directory from its own path, so it must be started by full path. The
    // stream is a temporary and is closed before chmod runs.
    std::ofstream(program) << "#!/bin/sh\n"
                              "printf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                              "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n";
    ::chmod(program.c_str(), 0755);
    return program;
}

TEST(MenuUrlOpenerTest, the_address_reaches_the_opener_as_one_argument_untouched_by_any_shell) {
    menutest::TempDir dir;
    quillorn::SystemUrlOpener opener(recordingOpener(dir.path()).string());
    // A shell that saw this address would split it at the space and run the touch, leaving the
    // file "pwned" behind.
    const std::string url = "https://quillorn.example/a b?x=1&y=$(touch " + (dir.path() / "pwned").string() + ");z=`id` 'q' *";
    opener.open(url);
    ASSERT_TRUE(appears(dir.path() / "args"));
    EXPECT_EQ(slurp(dir.path() / "args"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
    // The script may still be exiting after args appears, so its process is reaped repeatedly
    // until none is left.
    for (int i = 0; i < 500 && opener.running() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opener.reap();
    }
    EXPECT_EQ(opener.running(), 0u);
}

TEST(MenuUrlOpenerTest, a_missing_opener_or_a_non_address_is_logged_and_play_goes_on) {
    iotest::LogCapture capture;
    const std::vector<std::string>& log = capture.lines();
    quillorn::SystemUrlOpener missing("quillorn-no-such-opener-program", capture.log());
    missing.open("https://quillorn.example/");
    // "true" exists and succeeds, so the two lines logged below come from the addresses and not
    // from a failed start.
    quillorn::SystemUrlOpener opener("true", capture.log());
    opener.open("--help");
    opener.open("");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("Could not open https://quillorn.example/"), std::string::npos) << log[0];
    EXPECT_EQ(missing.running(), 0u);
    EXPECT_EQ(opener.running(), 0u);
}

// Only https pages are opened; what is refused is logged on one line, escaped, so an address
// carrying a line break cannot forge a log line of its own.
TEST(MenuUrlOpenerTest, only_https_opens_and_a_refused_address_is_logged_escaped) {
    menutest::TempDir dir;
    std::vector<std::string> log;
    quillorn::SystemUrlOpener opener(recordingOpener(dir.path()).string(),
                                     eng::Log([&log](std::string_view line) { log.emplace_back(line); }));
    struct Case {
        std::string url;
        std::string logged;
    };
    const std::vector<Case> refused = {
        {"http://quillorn.example/", "Not opening \"http://quillorn.example/\": only https addresses are opened"},
        {"file:///etc/passwd", "Not opening \"file:///etc/passwd\": only https addresses are opened"},
        {"javascript:alert(1)", "Not opening \"javascript:alert(1)\": only https addresses are opened"},
        {"https://quillorn.example/\nFile not found", "Not opening \"https://quillorn.example/\\nFile not found\": only https addresses are opened"},
        {"https://q.example/\x1b[2J\"", "Not opening \"https://q.example/\\x1b[2J\\\"\": only https addresses are opened"},
    };
    for (const Case& c : refused) {
        // Emptied for each case, so the size check counts the lines of this address alone.
        log.clear();
        opener.open(c.url);
        ASSERT_EQ(log.size(), 1u) << c.url;
        EXPECT_EQ(log[0], c.logged);
        EXPECT_EQ(log[0].find('\n'), std::string::npos);
    }
    EXPECT_EQ(opener.running(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "args"));
}

}  // namespace
