#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Scene;
}
namespace levelpack {
struct Level;
}

namespace levelscene {

/// Builds the scene of one level: the controller that matches its wheel (Letters3 … Letters7) and
/// everything the controller relies on — wheel, word rows with their slots, selection strip, tile
/// templates, sounds, popups, win screen, hint and shuffle controls — laid out on the portrait screen.
/// meanings gives a found word's card its text (a word in capitals in, its meaning out).
/// bonusWords tells whether a word in capitals is accepted as a bonus word when the level does not hide it.
using MeaningLookup = std::function<std::optional<std::string>(const std::string& word)>;
using BonusLookup = std::function<bool(const std::string& word)>;
void build(eng::Scene& scene, const levelpack::Level& level, MeaningLookup meanings = {}, BonusLookup bonusWords = {});

/// The layout of a level's word rows: slot size and placement, in one or two columns.
struct RowLayout {
    float slot = 0.0f;   // width and height of a slot
    float pitch = 0.0f;  // distance between neighbouring slots, and between rows
    int rowsPerColumn = 0;
    std::vector<float> columnCenters;  // x of each column's middle; one or two columns
};
/// Rows are filled top-down, column by column; each column is as wide as its longest word.
RowLayout layoutRows(const std::vector<std::size_t>& wordLengths, float maxTile);

}  // namespace levelscene
