#pragma once
#include "engine/scene/Component.h"

namespace eng {

/// A scroll bar's position, 0 at the top of the list and 1 at its end.
class Scrollbar final : public CopyableComponent<Scrollbar> {
public:
    float value() const { return m_value; }
    void setValue(float value) { m_value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

private:
    float m_value = 0.0f;
};

}  // namespace eng
