#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace eng {

/// Shows a sprite over its object's rectangle, tinted. A raycast target stops the pointer there.
class Image final : public CopyableComponent<Image> {
public:
    const Sprite* sprite = nullptr;
    Color tint{};
    bool raycastTarget = false;
};

}  // namespace eng
