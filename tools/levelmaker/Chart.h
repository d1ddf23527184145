#pragma once
#include <vector>

#include "platform/png/Png.h"
#include "scenes/levelpack/LevelPack.h"

// The picture of the pack's climb in docs/difficulty.png.
namespace levelpack {

// One column per level, left to right, as tall as its difficulty (Difficulty.h) and coloured by its wheel's
// letter count, over a grid every 50 points; levels are numbered along the bottom every hundred, and a key
// names the colours. points holds each level's difficulty. The same levels always give the same pixels.
png::Image drawDifficultyChart(const std::vector<Level>& levels, const std::vector<int>& points);

}  // namespace levelpack
