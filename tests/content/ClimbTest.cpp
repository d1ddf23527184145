/*
 * Checks makeClimb against a synthetic pool whose difficulties are known in advance. Pool builds
 * the wheels and their ratings; makeClimb picks from them, and climbTarget, given the from and to
 * of the result, tells how hard each position should have been. The tests cover a full climb in
 * waves, a size that runs out of difficulty, and a pool with too few wheels.
 */
#include "tools/levelmaker/Climb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Wheels of 5, 6 and 7 letters, three of each difficulty from 0 to 99 (five-letter ones up to 49 only).
struct Pool {
    std::vector<levelpack::Level> levels;
    std::vector<levelpack::RatedWheel> rated;
    Pool() {
        std::vector<int> points;
        for (int letters = 5; letters <= 7; ++letters)
            for (int p = 0; p < 300; ++p) {
                std::string wheel(static_cast<std::size_t>(letters), 'A');
                // Writes the wheel's index in base 26, lowest digit first, so no two wheels are
                // spelled alike: index 0 is all A and index 27 starts with "BB".
                for (int k = 0, rest = static_cast<int>(levels.size()); rest > 0; ++k, rest /= 26)
                    wheel[static_cast<std::size_t>(k)] = static_cast<char>('A' + rest % 26);
                levels.push_back({wheel, {}});
                // p / 6 puts six five-letter wheels on each of 0 to 49; p / 3 puts three wheels of
                // each other size on each of 0 to 99.
                points.push_back(letters == 5 ? p / 6 : p / 3);
            }
        // The ratings hold pointers into levels, so they are taken after it has stopped growing; a
        // reallocation would leave them dangling.
        for (std::size_t i = 0; i < levels.size(); ++i)
            rated.push_back({&levels[i], static_cast<std::uint64_t>(i * 7919 % 1000), points[i]});
    }
};

TEST(Climb, WavesClimbEvenlyToHigherPeaksWithTheSizesTakingTurns) {
    const Pool pool;
    const levelpack::Climb plan{60, {5, 6, 7}, 20, 50};
    const levelpack::ClimbResult climb = levelpack::makeClimb(pool.rated, plan, 40);
    ASSERT_TRUE(climb.error.empty()) << climb.error;
    ASSERT_EQ(climb.levels.size(), 60u);
    EXPECT_EQ(climb.from, 40);
    EXPECT_GT(climb.to, 80);
    EXPECT_LT(climb.to, 100);  // the very hardest wheels are too few to build on
    std::set<std::string> seen;
    int longestRun = 0, run = 0;
    for (std::size_t i = 0; i < climb.levels.size(); ++i) {
        const int target = levelpack::climbTarget(plan, static_cast<int>(i), climb.from, climb.to);
        EXPECT_LE(std::abs(climb.points[i] - target), 2) << "level " << i;
        EXPECT_TRUE(seen.insert(climb.levels[i].letters).second) << climb.levels[i].letters << " twice";
        // Sizes 5, 5, 6 give runs of 1, 2, 1.
        run = i > 0 && climb.levels[i].letters.size() == climb.levels[i - 1].letters.size() ? run + 1 : 1;
        longestRun = std::max(longestRun, run);
        // The first level of a wave is left out, since the target falls there on purpose.
        if (i % 20 != 0) {
            EXPECT_GE(climb.points[i], climb.points[i - 1] - 2) << "level " << i << " drops inside a wave";
        }
    }
    EXPECT_LE(longestRun, 2);
    // Each wave starts at half its peak, and each peak is higher.
    for (int wave = 0; wave < 3; ++wave) {
        const int peak = levelpack::climbTarget(plan, wave * 20 + 19, 40, climb.to);
        EXPECT_EQ(levelpack::climbTarget(plan, wave * 20, 40, climb.to), peak / 2);
        if (wave > 0) {
            EXPECT_GT(peak, levelpack::climbTarget(plan, wave * 20 - 1, 40, climb.to));
        }
    }
    EXPECT_EQ(levelpack::climbTarget(plan, 59, 40, climb.to), climb.to);
}

TEST(Climb, FiveLetterWheelsTakePartOnlyWhereTheyAreHardEnough) {
    const Pool pool;  // five-letter wheels reach 49 points only
    const levelpack::ClimbResult climb = levelpack::makeClimb(pool.rated, {40, {5, 6, 7}, 40, 40}, 60);
    ASSERT_EQ(climb.levels.size(), 40u);
    for (std::size_t i = 0; i < climb.levels.size(); ++i) {
        if (climb.points[i] > 51) {
            EXPECT_NE(climb.levels[i].letters.size(), 5u) << "level " << i;
        }
    }
    EXPECT_EQ(climb.levels.front().letters.size(), 5u);
}

TEST(Climb, ARunningOutPoolGivesAShortClimbAndSaysSo) {
    const Pool pool;
    // The copies still point into pool.levels, so pool has to outlive them. These ten wheels have
    // 0 or 1 point.
    const std::vector<levelpack::RatedWheel> few(pool.rated.begin(), pool.rated.begin() + 10);
    const levelpack::ClimbResult climb = levelpack::makeClimb(few, {30, {5}, 10, 50}, 3);
    EXPECT_EQ(climb.levels.size(), 10u);
    EXPECT_NE(climb.error.find("only 10 of 30"), std::string::npos) << climb.error;
    EXPECT_TRUE(levelpack::makeClimb({}, {0, {5}, 10, 50}, 3).levels.empty());
}

}  // namespace
