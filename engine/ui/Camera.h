#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

/// Maps the screen (pixels, top-left origin) to the world (layout units of a fixed reference size,
/// letterboxed to fit the screen) and back.
class Camera final : public CopyableComponent<Camera> {
public:
    Vec2 referenceSize{1080.0f, 1920.0f};

    void setScreenSize(Vec2 screenPixels);
    Vec3 screenToWorld(Vec3 screen) const;
    Vec2 worldToScreen(Vec3 world) const;
    float scale() const { return m_scale; }
    Vec2 offset() const { return m_offset; }

private:
    float m_scale = 1.0f;
    Vec2 m_offset{};
};

}  // namespace eng
