#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Script.h"

namespace eng {

class GameObject;
class Scrollbar;

/// Lays its active children out in a centred row, in child order, each cell `cellWidth` wide.
class HorizontalLayout final : public CopyableComponent<HorizontalLayout> {
public:
    float cellWidth = 100.0f;
    float spacing = 10.0f;
    void arrange();
};

/// Lays its active children out in rows of `columns`, top-down, centred on the object's x.
class GridLayout final : public CopyableComponent<GridLayout> {
public:
    int columns = 4;
    Vec2 cell{200.0f, 200.0f};
    Vec2 spacing{20.0f, 20.0f};
    void arrange();
    float contentHeight() const;
};

/// Scrolls a content object vertically inside a window of `viewHeight`, following a scroll bar
/// (0: top, 1: end of the content).
class ScrollView final : public CopyableComponent<ScrollView> {
public:
    GameObject* content = nullptr;
    Scrollbar* bar = nullptr;
    float viewHeight = 1000.0f;
    float contentHeight = 0.0f;
    Vec3 contentTop{};  // content's local position when the bar is at 0
    void apply();
    /// Scrolls by a drag of dy layout units (positive: the content moves down).
    void dragBy(float dy);
    float scrollRange() const { return contentHeight > viewHeight ? contentHeight - viewHeight : 0.0f; }

    /// The window's top and bottom edges in world layout units: what lies between them shows.
    float viewTop() const;
    float viewBottom() const { return viewTop() + viewHeight; }
    /// Whether an object's rectangle lies wholly inside the window, as the list stands now.
    bool showsWhole(const GameObject& object) const;
    /// Scrolls, as little as needed, so that a child of the content lies wholly inside the window.
    /// False when the object is not a child of the content.
    bool reveal(const GameObject& child);
};

/// Arranges every layout in the scene; the frame loop runs it after the scripts' updates.
class Scene;
void arrangeLayouts(Scene& scene);

}  // namespace eng
