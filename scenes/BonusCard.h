#pragma once
#include "Scripts/BonusWords.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace levelscene {

/// The level's bonus words: the bonus button (bonusButton, its count on it) among the controls, and
/// the card listing them (bonusCard), over the board and under the win screen. `message` is the
/// message over the top bar, where a refused word says so; `coinAt` is the top bar's coin, where a
/// bonus word's coin flies.
BonusWords& addBonusCard(eng::Scene& scene, eng::GameObject& controls, eng::GameObject& message, eng::Vec3 coinAt,
                         float coinSize, BonusWords::Lookup accepts);

}  // namespace levelscene
