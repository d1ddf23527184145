#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Animator.h"

namespace eng {

class GameObject;
class Scene;

/// Every active object in the order it is drawn, bottom first: by the sorting order of the nearest
/// overriding overlay layer, then by tree order (later siblings over earlier). The pointer hit test
/// walks the same list from the top. Objects inside a scroll view carry the band of the world its
/// window shows, so what is scrolled out of it need not be drawn.
struct DrawItem {
    GameObject* object = nullptr;
    int sortingOrder = 0;
    int treeIndex = 0;
    Animator::Visual visual;  // accumulated from the object's animated ancestors and itself
    Vec3 pivot{};             // where the nearest scaling animator sits: scaling happens about it
    Vec2 shownY{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};  // world y band
};

std::vector<DrawItem> drawOrder(const Scene& scene);

}  // namespace eng
