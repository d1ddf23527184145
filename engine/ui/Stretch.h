#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class Scene;

/// Where an object goes when the view is taller than the layout it was built for, by the camera's
/// extra height (Camera::extraHeight): down by `follow` of it (0 stays with the top, 0.5 keeps to the
/// middle, 1 goes with the bottom) and its rectangle (RectSize) taller by `grow` of it. `follow` is
/// measured on screen: under a parent that already moved, the object moves only by the difference.
/// `onChange` hears the extra height each time it changes, for what position alone cannot say (a
/// scroll window's height).
class Stretch final : public CopyableComponent<Stretch> {
public:
    Stretch() = default;
    Stretch(float followPart, float growPart) : follow(followPart), grow(growPart) {}
    float follow = 0.0f;
    float grow = 0.0f;
    std::function<void(float extraHeight)> onChange;
    /// The extra height the object is laid out for now (applyStretch keeps it).
    float laidOutFor = 0.0f;
};

/// Lays every stretching object of the scene out for the view's extra height; cheap when nothing
/// changed. The frame loop runs it whenever the screen may have changed.
void applyStretch(Scene& scene, float extraHeight);

}  // namespace eng
