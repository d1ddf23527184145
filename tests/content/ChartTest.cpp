#include "tools/levelmaker/Chart.h"

#include <gtest/gtest.h>

namespace {

// Pixels of one colour (0xRRGGBB) in column x.
int inColumn(const png::Image& image, int x, std::uint32_t rgb) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) count += image.pixel(x, y) == (rgb << 8 | 0xFFu);
    return count;
}

TEST(Chart, EachLevelsColumnIsAsTallAsItsDifficultyInItsLetterCountsColour) {
    const std::vector<levelpack::Level> levels = {{"TAS", {"AS", "AT", "SAT"}}, {"ABCDEFG", {}}};
    const png::Image image = levelpack::drawDifficultyChart(levels, {50, 100});
    ASSERT_GT(image.width, 0);
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    constexpr std::uint32_t kThree = 0xE69F00, kSeven = 0xCC79A7;
    const int left = image.width / 4, right = image.width * 3 / 4;  // one level in each half of the plot
    const int three = inColumn(image, left, kThree), seven = inColumn(image, right, kSeven);
    EXPECT_EQ(inColumn(image, left, kSeven), 0);
    EXPECT_EQ(inColumn(image, right, kThree), 0);
    // Each column also holds its mark in the letter-count strip, the same height for both.
    int mark = 0;
    for (int y = image.height - 1; y >= 0 && mark == 0; --y)
        if (image.pixel(left, y) == (kThree << 8 | 0xFFu))
            while (y >= 0 && image.pixel(left, y--) == (kThree << 8 | 0xFFu)) ++mark;
    ASSERT_GT(mark, 0);
    EXPECT_GT(three - mark, 50);
    EXPECT_NEAR(seven - mark, 2 * (three - mark), 2);
    // Same levels, same pixels; no levels, an empty plot.
    EXPECT_EQ(png::encodePng(image), png::encodePng(levelpack::drawDifficultyChart(levels, {50, 100})));
    EXPECT_EQ(inColumn(levelpack::drawDifficultyChart({}, {}), left, kThree), 0);
}

}  // namespace
