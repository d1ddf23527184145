#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/KeyedListeners.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class GameObject;

/// A grid of `count` items, row by row from the top, centred on its object's x (the cells of a
/// GridLayout), of which only the rows near a window are made. The object is a scroll view's content:
/// each time the view applies its offset it calls fill() with the window, and the list makes the
/// items that come into it, plus `marginRows` rows beyond each edge.
///
/// Items are recycled: one that leaves the window and its margin is bound again to an item that comes
/// in, so a list of any length holds about a window's worth of objects and a frame visits only those.
/// `make` builds a blank item under the list's object; `bind` dresses an item (new or reused) as item
/// k, putting back everything an earlier binding may have changed; then the bind listeners run. The
/// items stay in index order among the object's children, the spares after them.
/// A reused item is a new thing to whoever held it: its components' Weak references turn empty (a
/// finger that pressed it lets go unclicked), and the listeners hear that the old item lost it.
class VirtualList final : public Component {
public:
    /// Told that item `index` is now shown by `item`, or that it has none any more (nullptr).
    using Listener = std::function<void(int index, GameObject* item)>;

    int count = 0;
    int columns = 1;
    Vec2 cell{200.0f, 200.0f};
    Vec2 spacing{20.0f, 20.0f};
    int marginRows = 1;
    /// Builds a blank item as a child of `list` (the list's object).
    std::function<GameObject&(GameObject& list)> make;
    std::function<void(int index, GameObject& item)> bind;

    /// A listener added again under the same key replaces the old one; a null key always adds.
    void addListener(Listener listener, const void* key = nullptr);
    void removeListener(const void* key);

    /// Height of all rows, as the scroll view needs it, without making any item.
    float contentHeight() const;
    /// Distance from one row's top to the next.
    float rowPitch() const { return cell.y + spacing.y; }
    /// Where item k sits, relative to the list's object.
    Vec3 itemPosition(int index) const;

    /// Makes the items whose rows meet the band from `top` to `bottom` (the window, in units below
    /// the list's object) and the margin around it; items outside are recycled.
    void fill(float top, float bottom);
    /// The object showing item k, made now if it is not (wherever the window stands: it is recycled
    /// at a later fill unless the window comes to it); nullptr outside 0 … count − 1.
    GameObject* realise(int index);
    /// The object showing item k, or nullptr while it is not made.
    GameObject* item(int index) const;
    /// Which item an object shows; -1 when it is none of this list's bound items.
    int indexOf(const GameObject& object) const;
    /// How many objects the list has made (bound or spare).
    std::size_t madeCount() const { return m_slots.size(); }

    std::unique_ptr<Component> clone() const override;

private:
    struct Slot {
        GameObject* object = nullptr;
        int index = -1;  // -1: spare, inactive until it is bound again
    };
    int columnCount() const;
    int rowCount() const;
    void release(Slot& slot);
    void assign(std::size_t slot, int index);
    std::size_t makeSlot();
    void notify(int index, GameObject* item);
    void keepInOrder();

    std::vector<Slot> m_slots;
    KeyedListeners<Listener> m_listeners;
    int m_firstRow = 0;
    int m_lastRow = -1;  // the rows the last fill wanted; none at first
    int m_filledCount = 0;
};

}  // namespace eng
