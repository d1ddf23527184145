#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Camera::setScreenSize(Vec2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const float taller = screen.y / screen.x * referenceSize.x - referenceSize.y;
    m_extra = std::floor(std::clamp(taller, 0.0f, tallestExtra));
    const Vec2 view = viewSize();
    m_scale = std::min(screen.x / view.x, screen.y / view.y);
    m_offset = {(screen.x - view.x * m_scale) * 0.5f, (screen.y - view.y * m_scale) * 0.5f};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    return {(screen.x - m_offset.x) / m_scale, (screen.y - m_offset.y) / m_scale, screen.z};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    return {world.x * m_scale + m_offset.x, world.y * m_scale + m_offset.y};
}

}  // namespace eng
