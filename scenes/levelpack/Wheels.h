#pragma once
#include <array>
#include <cstddef>

// The wheels a level may have: three to seven letters, and for each size the most words a level of it
// hides (a row of the board each). The level pack's checks, the level tool and the boards
// (Scripts/BoardVariants.h) all read them here.
namespace levelpack {

inline constexpr int kFewestLetters = 3;
inline constexpr int kMostLetters = 7;
inline constexpr std::size_t kWheelSizes = kMostLetters - kFewestLetters + 1;

inline constexpr std::array<int, kWheelSizes> kMostWordsBySize = {10, 10, 15, 20, 20};

constexpr bool playableWheel(std::size_t letters) { return letters >= kFewestLetters && letters <= kMostLetters; }

}  // namespace levelpack
