#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

/// A thick polyline through world points; corner and cap vertex counts set how round its joins and
/// ends are drawn.
class LineRenderer final : public CopyableComponent<LineRenderer> {
public:
    int positionCount() const { return static_cast<int>(m_points.size()); }
    void setPositionCount(int count) { m_points.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }
    void setPosition(int index, Vec3 point) {
        if (index >= 0 && index < positionCount()) m_points[static_cast<std::size_t>(index)] = point;
    }
    Vec3 getPosition(int index) const {
        return index >= 0 && index < positionCount() ? m_points[static_cast<std::size_t>(index)] : Vec3{};
    }
    const std::vector<Vec3>& points() const { return m_points; }

    float width = 24.0f;  // layout units, before the multiplier
    float widthMultiplier = 1.0f;
    int numCornerVertices = 0;
    int numCapVertices = 0;
    Color color = Color::hex(0xffffff);

private:
    std::vector<Vec3> m_points;
};

}  // namespace eng
