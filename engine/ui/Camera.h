#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

/// Maps the screen (pixels, top-left origin) to the world (layout units of a fixed reference size,
/// letterboxed to fit the screen) and back. A screen taller than the reference shape sees a taller
/// view, up to `tallestExtra` more layout units, so it fills the screen without bars: the scene's
/// Stretch components say where the extra height goes.
class Camera final : public CopyableComponent<Camera> {
public:
    Vec2 referenceSize{1080.0f, 1920.0f};
    float tallestExtra = 0.0f;

    void setScreenSize(Vec2 screenPixels);
    /// The layout units the screen shows: the reference size, taller by extraHeight().
    Vec2 viewSize() const { return {referenceSize.x, referenceSize.y + m_extra}; }
    /// How much taller than the reference the view is now, in whole layout units.
    float extraHeight() const { return m_extra; }
    Vec3 screenToWorld(Vec3 screen) const;
    Vec2 worldToScreen(Vec3 world) const;
    float scale() const { return m_scale; }
    Vec2 offset() const { return m_offset; }

private:
    float m_scale = 1.0f;
    float m_extra = 0.0f;
    Vec2 m_offset{};
};

}  // namespace eng
