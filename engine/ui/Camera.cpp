/*
 * Fits the reference rectangle into the screen with one uniform scale and equal margins; a
 * 1080x2400 screen with the default reference gives scale 1 and offset (0, 240).
 */
#include "engine/ui/Camera.h"

#include <algorithm>

namespace eng {

void Camera::setScreenSize(Vec2 screen) {
    // An empty screen size keeps the previous mapping.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    m_scale = std::min(screen.x / referenceSize.x, screen.y / referenceSize.y);
    m_offset = {(screen.x - referenceSize.x * m_scale) * 0.5f, (screen.y - referenceSize.y * m_scale) * 0.5f};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    return {(screen.x - m_offset.x) / m_scale, (screen.y - m_offset.y) / m_scale, screen.z};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    return {world.x * m_scale + m_offset.x, world.y * m_scale + m_offset.y};
}

}  // namespace eng
