#pragma once

namespace eng {
class GameObject;
class Scene;
}

namespace touchtargets {

/// A finger's smallest comfortable target, in layout units: 44 CSS pixels on a phone 360 pixels
/// wide, the narrowest the layout is made for (1080 units across).
inline constexpr float kMinUnits = 132.0f;

/// Grows the press area of every button under `root` drawn smaller than kMinUnits on a side, without
/// changing how it looks: to kMinUnits, never past halfway across the gap to a button beside it in
/// the same layer (so two neighbours never share a point), the rest on the side away from it.
/// The board's slots and the wheel's letters keep their own areas: the slots sit edge to edge and
/// take a small board's hint pick in two steps, and a trace enters the letters by their drawn circles.
void widen(eng::GameObject& root);
/// The same for every object of the scene.
void widen(eng::Scene& scene);

}  // namespace touchtargets
