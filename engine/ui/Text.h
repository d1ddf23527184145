#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

/// A text label drawn centred on its object (or left-aligned from its rectangle's left edge).
class Text final : public CopyableComponent<Text> {
public:
    enum class Align { Center, Left };
    std::string text;
    Color color = Color::hex(0x222222);
    float fontSize = 64.0f;  // layout units
    bool bold = true;
    Align align = Align::Center;
};

}  // namespace eng
