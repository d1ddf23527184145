#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "MenuTestSupport.h"
#include "platform/url/SystemUrlOpener.h"

namespace {

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits (a bounded while) for a file that a started program writes when it is done.
bool appears(const std::filesystem::path& file) {
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(file);
}

// An opener program that writes down the arguments it got, one per line after their count.
std::filesystem::path recordingOpener(const std::filesystem::path& dir) {
    const std::filesystem::path program = dir / "fake-opener";
    std::ofstream(program) << "#!/bin/sh\n"
                              "printf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                              "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n";
    ::chmod(program.c_str(), 0755);
    return program;
}

TEST(MenuUrlOpenerTest, the_address_reaches_the_opener_as_one_argument_untouched_by_any_shell) {
    menutest::TempDir dir;
    quillorn::SystemUrlOpener opener(recordingOpener(dir.path()).string());
    const std::string url = "https://quillorn.example/a b?x=1&y=$(touch " + (dir.path() / "pwned").string() + ");z=`id` 'q' *";
    opener.open(url);
    ASSERT_TRUE(appears(dir.path() / "args"));
    EXPECT_EQ(slurp(dir.path() / "args"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
    for (int i = 0; i < 500 && opener.running() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opener.reap();
    }
    EXPECT_EQ(opener.running(), 0u);
}

TEST(MenuUrlOpenerTest, a_missing_opener_or_a_non_address_is_logged_and_play_goes_on) {
    std::vector<std::string> log;
    eng::Log::setSink([&log](std::string_view line) { log.emplace_back(line); });
    quillorn::SystemUrlOpener missing("quillorn-no-such-opener-program");
    missing.open("https://quillorn.example/");
    quillorn::SystemUrlOpener opener("true");
    opener.open("--help");
    opener.open("");
    eng::Log::setSink({});
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("Could not open https://quillorn.example/"), std::string::npos) << log[0];
    EXPECT_EQ(missing.running(), 0u);
    EXPECT_EQ(opener.running(), 0u);
}

}  // namespace
