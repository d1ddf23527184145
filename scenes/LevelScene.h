#pragma once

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
void build(eng::Scene& scene, const levelpack::Level& level);

/// The layout of a level's word rows: slot size and placement, in one or two columns.
struct RowLayout {
    float slot = 0.0f;      // width and height of a slot
    float pitch = 0.0f;     // distance between neighbouring slots, and between rows
    int columns = 1;
    int rowsPerColumn = 0;
};
RowLayout layoutRows(int rowCount, int longestWord, float maxTile);

}  // namespace levelscene
