// Short monkey runs, one CTest entry per seed so they run side by side; the full run of 100,000
// frames is `quillorn-monkey` (see the README).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"
#include "app/monkey/MonkeyPlayer.h"

namespace {

class MonkeyTest : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyTest, EveryFrameKeepsTheInvariantsAndTheFiles) {
    testsupport::TempDir packDir, dataDir;
    std::ofstream(packDir / "levels.txt") << quillorn::fewShippedLevels(2);
    quillorn::MonkeyOptions options;
    options.seed = static_cast<std::uint64_t>(GetParam());
    options.frames = 10000;
    options.dataDir = dataDir.path();
    options.levelPack = packDir / "levels.txt";
    quillorn::MonkeyReport report = quillorn::playMonkey(options);
    for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
    EXPECT_EQ(report.frames, options.frames);
    // The run reached every kind of scene and played real words, not only noise.
    for (const char* scene : {"menu", "Letters3", "Letters4", "Letters5", "Letters6", "Letters7"})
        EXPECT_GT(report.sceneFrames[scene], 0) << scene;
    EXPECT_GT(report.wordsFound, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
