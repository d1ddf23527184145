#pragma once
#include <cstddef>

#include "engine/scene/GameObject.h"

/// A child that a script finds by its place under its parent rather than by its name. Each scene
/// names its places in one header beside the scripts (LevelSlots.h, MenuSlots.h): the scene's builder
/// makes the children in that order under those names, and the scripts read them through the names.
struct ChildSlot {
    std::ptrdiff_t index;  // from the front; a negative index counts from the back (-1: the last child)
    const char* name;      // the name the builder gives the child in this place
};

/// The child in that place, or nullptr when the parent has no child there.
inline eng::GameObject* childAt(const eng::GameObject& parent, ChildSlot slot) {
    const auto count = static_cast<std::ptrdiff_t>(parent.childCount());
    const std::ptrdiff_t index = slot.index < 0 ? count + slot.index : slot.index;
    return index < 0 ? nullptr : parent.child(static_cast<std::size_t>(index));
}
