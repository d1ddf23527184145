#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

/// The width and height of an object's rectangle, centred on its position, in layout units.
class RectSize final : public CopyableComponent<RectSize> {
public:
    RectSize() = default;
    RectSize(float w, float h) : size{w, h} {}
    Vec2 size{100.0f, 100.0f};
};

}  // namespace eng
