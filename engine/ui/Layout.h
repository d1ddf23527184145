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
/// (0: top, 1: end of the content). A finger drags it (bind a Draggable to beginDrag, dragBy and
/// endDrag); let go while moving, it glides on and slows to a stop, never past either end.
/// scrollTo() eases to an offset, as keys do. step() advances the glide once a frame. Content that
/// carries a VirtualList is told the window at every apply(), so it makes the items that show.
class ScrollView final : public CopyableComponent<ScrollView> {
public:
    GameObject* content = nullptr;
    Scrollbar* bar = nullptr;
    float viewHeight = 1000.0f;
    float contentHeight = 0.0f;
    Vec3 contentTop{};  // content's local position when the bar is at 0
    void apply();
    /// Scrolls at once by a drag of dy layout units (positive: the content moves down).
    void dragBy(float dy);
    float scrollRange() const { return contentHeight > viewHeight ? contentHeight - viewHeight : 0.0f; }
    /// How far the content is scrolled, in layout units from its top (0 … scrollRange()).
    float offset() const;

    /// A finger takes the list: any glide stops. The finger's moves come through dragBy().
    void beginDrag();
    /// The finger lifts: the list glides on at the finger's last speed.
    void endDrag();
    /// A press on a list that glides or eases: it stops where it stands. True when it was moving.
    bool catchMotion();
    /// Eases to an offset (clamped to the list), stopping any glide.
    void scrollTo(float offsetUnits);
    /// One frame of the glide or the ease; also measures the finger's speed while it drags.
    void step(float dtSec);
    /// Still gliding or easing: the list needs more frames.
    bool moving() const { return m_velocity != 0.0f || m_easing; }
    /// Speed of the glide in layout units a second (positive: towards the end of the list).
    float velocity() const { return m_velocity; }
    /// Where the list comes to rest once an ease ends (the offset itself when not easing).
    float restingOffset() const { return m_easing ? m_target : offset(); }

    /// The window's top and bottom edges in world layout units: what lies between them shows.
    float viewTop() const;
    float viewBottom() const { return viewTop() + viewHeight; }
    /// Whether an object's rectangle lies wholly inside the window, as the list stands now.
    bool showsWhole(const GameObject& object) const;
    /// Scrolls, as little as needed, so that a child of the content lies wholly inside the window,
    /// with `room` layout units clear above and below it where the list's ends allow (for what the
    /// child draws beyond its rectangle). False when the object is not a child of the content.
    bool reveal(const GameObject& child, float room = 0.0f);

private:
    void setOffset(float offsetUnits);

    bool m_dragging = false;
    float m_dragMoved = 0.0f;  // offset moved by the finger since the last step
    float m_velocity = 0.0f;   // units a second; the finger's while dragging, the glide's after
    bool m_easing = false;
    float m_target = 0.0f;
};

/// The scroll view on an object or its nearest ancestor that has one, or nullptr.
ScrollView* scrollViewAround(GameObject& object);

/// Advances every scroll view's glide; the frame loop runs it before arranging the layouts.
class Scene;
void stepScrollViews(Scene& scene, float dtSec);
/// Whether any scroll view of the scene is still gliding or easing.
bool scrollViewsMoving(const Scene& scene);

/// Arranges every layout in the scene; the frame loop runs it after the scripts' updates.
void arrangeLayouts(Scene& scene);

}  // namespace eng
