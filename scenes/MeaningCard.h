#pragma once
#include <string>
#include <vector>

#include "Scripts/meaningCanvas.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace levelscene {

/// The press area under a level's word rows that opens a found word's card. Build it before the
/// board, so that everything drawn over it, the hint mode's slots among them, takes its presses first.
eng::GameObject& addMeaningArea(eng::Scene& scene);

/// The card, meaningCanvas, over the board and under the win screen, opened through the area.
meaningCanvas& addMeaningCard(eng::Scene& scene, eng::GameObject& area, eng::GameObject& rows,
                              const std::vector<std::string>& words, meaningCanvas::Lookup lookup);

}  // namespace levelscene
