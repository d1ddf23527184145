#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "scenes/levelpack/Wheels.h"

/// What sets one level controller apart from the others; the board reads nothing else about it.
struct BoardDefinition {
    int letters = 3;                // wheel buttons, button1 … buttonN
    int rows = 10;                  // found flags: the most words a level of this wheel holds
    float tileSize = 100.0f;        // flying tiles where a row has no slot to take the size from
    std::string_view fileClass;     // the progress file's record is "<fileClass>+PlayerData"
    bool logsStartLines = false;    // logs the starting score and the number of word rows
    bool asksInterstitial = false;  // when the level opens and when a won level is left
    bool plainTrack = false;        // the track line at plain width, without round corners and caps
};

// The boards of the wheels the level pack admits (scenes/levelpack/Wheels.h), one row per controller
// Letters3 … Letters7: the only place that says what each size's board is like.
namespace boards {

inline constexpr int kFewestLetters = levelpack::kFewestLetters;
inline constexpr int kMostLetters = levelpack::kMostLetters;

inline constexpr std::array<BoardDefinition, levelpack::kWheelSizes> kDefinitions{{
    {.letters = 3, .rows = 10, .tileSize = 158.0f, .fileClass = "Letters3", .plainTrack = true},
    {.letters = 4, .rows = 10, .tileSize = 132.0f, .fileClass = "Letters4", .logsStartLines = true, .asksInterstitial = true},
    {.letters = 5, .rows = 15, .tileSize = 100.0f, .fileClass = "Letters5", .asksInterstitial = true},
    {.letters = 6, .rows = 20, .tileSize = 100.0f, .fileClass = "Letters6", .asksInterstitial = true},
    {.letters = 7, .rows = 20, .tileSize = 100.0f, .fileClass = "Letters7", .asksInterstitial = true},
}};

constexpr bool playable(std::size_t letters) { return levelpack::playableWheel(letters); }

/// The board of a wheel of `letters` letters; any other size (the level pack admits none) gets the
/// largest.
constexpr const BoardDefinition& definition(std::size_t letters) {
    return playable(letters) ? kDefinitions[letters - kFewestLetters] : kDefinitions.back();
}

consteval bool tableInOrder() {
    for (std::size_t i = 0; i < kDefinitions.size(); ++i)
        if (kDefinitions[i].letters != kFewestLetters + static_cast<int>(i) ||
            kDefinitions[i].rows != levelpack::kMostWordsBySize[i])
            return false;
    return true;
}
static_assert(tableInOrder(), "row i of the table is the wheel of kFewestLetters + i letters, with a row per word it may hide");

}  // namespace boards

class LettersBoard;
namespace eng {
class GameObject;
}

/// Adds the controller of a wheel of `letters` letters to `object` (Letters3 … Letters7; any other size
/// gets the largest), and gives the definition it plays by.
LettersBoard& addBoard(eng::GameObject& object, std::size_t letters);
inline const BoardDefinition& boardDefinition(std::size_t letters) { return boards::definition(letters); }
