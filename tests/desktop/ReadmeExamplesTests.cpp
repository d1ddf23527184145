// Every example of the game's command line that the README shows runs as printed: the scripts finish
// without an error line, every word they trace is found, and the pictures they save are made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "desktop/RunProgram.h"
#include "support/TempDir.h"

namespace {

// The README's shell lines that start the game (`./run`) with a script.
std::vector<std::string> gameExamples() {
    std::ifstream in(std::filesystem::path(QUILLORN_SOURCE_DIR) / "README.md");
    std::vector<std::string> examples;
    bool inShell = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) {
            inShell = !inShell && line == "```sh";
            continue;
        }
        if (!inShell || line.find("./run ") == std::string::npos) continue;
        if (line.find("--headless") != std::string::npos || line.find("--screenshot") != std::string::npos)
            examples.push_back(line);
    }
    return examples;
}

TEST(ReadmeExamples, EveryGameCommandInTheReadmeRuns) {
    const std::vector<std::string> examples = gameExamples();
    ASSERT_GE(examples.size(), 2u) << "the README shows a headless run and a screenshot";
    const std::regex picture(R"(--screenshot (\S+\.png))");
    for (std::string command : examples) {
        SCOPED_TRACE(command);
        testsupport::TempDir dir;
        // The pictures go to a folder of the test's own, not over the README's.
        std::smatch shot;
        std::filesystem::path png;
        if (std::regex_search(command, shot, picture)) {
            png = dir.path() / std::filesystem::path(shot[1].str()).filename();
            command.replace(static_cast<std::size_t>(shot.position(1)), static_cast<std::size_t>(shot.length(1)), png.string());
        }
        const std::size_t run = command.find("./run ");
        command.replace(run, 5, testsupport::gameProgram());
        const testsupport::Ran ran = testsupport::runShell("cd '" + std::string(QUILLORN_SOURCE_DIR) + "' && TMPDIR='" + dir.path().string() + "' " + command);
        EXPECT_EQ(ran.status, 0) << ran.output;
        EXPECT_EQ(ran.output.find("> error"), std::string::npos) << ran.output;
        EXPECT_EQ(ran.output.find("Word not Found"), std::string::npos) << "every traced word is one of its level's" << ran.output;
        if (!png.empty()) {
            EXPECT_TRUE(std::filesystem::exists(png));
        }
    }
}

}  // namespace
