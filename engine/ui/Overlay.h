#pragma once
#include "engine/scene/Component.h"

namespace eng {

/// An overlay layer. With overrideSorting its subtree draws (and takes the pointer) in the order of
/// sortingOrder instead of inheriting the layer above it; higher draws on top.
class Overlay final : public CopyableComponent<Overlay> {
public:
    bool overrideSorting = false;
    int sortingOrder = 0;
};

}  // namespace eng
