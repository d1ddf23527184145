#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

// The game's screens on phones taller than 9:16: the view grows, up to 9:21, and each scene says where
// the extra height goes (eng::Stretch): the top bar and the title stay at the top, what sits at the
// bottom (the wheel, the end of the level list) goes with the bottom, cards keep to the middle.
namespace tallscreen {

/// 9:21 on a screen 1080 layout units wide: a taller screen gets bars above and below.
inline constexpr float kTallestExtra = 600.0f;

/// The scene's camera, made to grow with a tall screen.
void addCamera(eng::Scene& scene);
/// The backdrop: drawn as for 9:16 against the screen's bottom, with its top colour filling the
/// extra height above it.
void addBackdrop(eng::Scene& scene);
/// Moves an object down by `follow` of the extra height (0.5 the middle, 1 the bottom).
void follow(eng::GameObject& object, float part);

}  // namespace tallscreen
