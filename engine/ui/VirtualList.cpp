/*
 * Works out which rows of a grid meet a window and keeps a pool of child objects bound to just
 * those items. fill() turns the window into a row range, frees the slots outside it, then hands
 * the freed slots to the items that lack one before it makes new objects. release() and assign()
 * are the two places where a slot changes its item, and both tell the listeners. Slots are added
 * but not removed, so other code refers to them by position in m_slots.
 */
#include "engine/ui/VirtualList.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace eng {

namespace {

// Covers the whole subtree, since a child of the item, such as a caption, may be what someone
// holds a reference to.
void dropWeakReferencesIn(GameObject& object) {
    for (const std::unique_ptr<Component>& c : object.components()) c->dropWeakReferences();
    for (std::size_t i = 0; i < object.childCount(); ++i) dropWeakReferencesIn(*object.child(i));
}

}  // namespace

std::unique_ptr<Component> VirtualList::clone() const {
    // A copy lays out the same list but owns none of the original's items.
    auto copy = std::make_unique<VirtualList>();
    copy->count = count;
    copy->columns = columns;
    copy->cell = cell;
    copy->spacing = spacing;
    copy->marginRows = marginRows;
    copy->make = make;
    copy->bind = bind;
    // The slots and the last filled range stay at their defaults, so the copy's first fill that
    // wants any row gets past the early return and makes its own objects.
    copy->m_listeners = m_listeners;
    return copy;
}

void VirtualList::addListener(Listener listener, const void* key) { addKeyed(m_listeners, std::move(listener), key); }

void VirtualList::removeListener(const void* key) { removeKeyed(m_listeners, key); }

int VirtualList::columnCount() const { return std::max(1, columns); }

// Rounds up so that a part-filled last row counts: 10 items in 3 columns give (10 + 2) / 3 = 4
// rows.
int VirtualList::rowCount() const { return count <= 0 ? 0 : (count + columnCount() - 1) / columnCount(); }

// Spacing lies between rows only: 4 rows of 200 with 20 between them give 800 + 60 = 860.
float VirtualList::contentHeight() const {
    const int rows = rowCount();
    return rows == 0 ? 0.0f : static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing.y;
}

// Gives the cell's centre, with y growing downwards from the list's object. With 3 columns, cells
// of 200 and spacing of 20, a row is 640 wide; item 4 is column 1 of row 1, so it sits at x = -320
// + 100 + 220 = 0 and y = 100 + 220 = 320.
Vec3 VirtualList::itemPosition(int index) const {
    const int perRow = columnCount();
    const float rowWidth = static_cast<float>(perRow) * cell.x + static_cast<float>(perRow - 1) * spacing.x;
    const int col = index % perRow;
    const int row = index / perRow;
    return {-0.5f * rowWidth + 0.5f * cell.x + static_cast<float>(col) * (cell.x + spacing.x),
            0.5f * cell.y + static_cast<float>(row) * rowPitch(), 0.0f};
}

void VirtualList::fill(float top, float bottom) {
    const int rows = rowCount();
    int first = 0, last = -1;
    if (rows > 0 && std::isfinite(top) && std::isfinite(bottom)) {
        // Row r covers r * pitch to r * pitch + cell.y; a pitch of nothing would put every row at once.
        const float pitch = std::max(rowPitch(), 1.0f);
        const float margin = static_cast<float>(std::max(0, marginRows));
        // Rows that only touch an edge do not count. With cells of 200, a pitch of 220 and a
        // window from 500 to 1100, rows 2 to 4 meet it: floor(300 / 220) + 1 = 2 and ceil(1100 /
        // 220) - 1 = 4. A margin of 1 widens that to rows 1 to 5.
        const float firstMet = std::floor((top - cell.y) / pitch) + 1.0f - margin;
        const float lastMet = std::ceil(bottom / pitch) - 1.0f + margin;
        const float lastRow = static_cast<float>(rows - 1);
        if (lastMet >= 0.0f && firstMet <= lastRow && firstMet <= lastMet) {
            // Clamped while still floats, because converting a float beyond int's range is
            // undefined.
            first = static_cast<int>(std::max(firstMet, 0.0f));
            last = static_cast<int>(std::min(lastMet, lastRow));
        }
    }
    // The usual frame ends here. Only the row range and the count are compared, so an item
    // realised outside the window stays until one of them changes.
    if (first == m_firstRow && last == m_lastRow && count == m_filledCount) return;
    m_firstRow = first;
    m_lastRow = last;
    m_filledCount = count;

    const int from = first * columnCount();
    const int to = std::min(count, (last + 1) * columnCount());
    std::vector<bool> bound(static_cast<std::size_t>(std::max(0, to - from)), false);
    std::vector<std::size_t> spares;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        if (slot.index >= from && slot.index < to) {
            bound[static_cast<std::size_t>(slot.index - from)] = true;
            continue;
        }
        // The object stays active for now, so one that is reused below is not switched off and on
        // again.
        if (slot.index >= 0) release(slot);
        spares.push_back(i);
    }
    std::size_t nextSpare = 0;
    for (int k = from; k < to; ++k) {
        if (bound[static_cast<std::size_t>(k - from)]) continue;
        if (nextSpare < spares.size())
            assign(spares[nextSpare++], k);
        else
            assign(makeSlot(), k);
    }
    for (; nextSpare < spares.size(); ++nextSpare) m_slots[spares[nextSpare]].object->setActive(false);
    keepInOrder();
}

void VirtualList::keepInOrder() {
    // Reused objects would otherwise lie in the order they were made, so what an item draws beyond
    // its cell (a glow) would fall over some neighbours and under others as the list scrolls.
    std::vector<std::pair<const GameObject*, int>> keys;
    keys.reserve(m_slots.size());
    // Spares take count as their key, which puts them after every index below it.
    for (const Slot& slot : m_slots) keys.emplace_back(slot.object, slot.index < 0 ? count : slot.index);
    std::sort(keys.begin(), keys.end());
    gameObject().sortChildren([&keys](const GameObject& child) {
        // Pairs compare by pointer first, so INT_MIN lands on the child's own entry if it has one.
        const auto it = std::lower_bound(keys.begin(), keys.end(), std::pair<const GameObject*, int>{&child, INT_MIN});
        return it != keys.end() && it->first == &child ? it->second : -1;  // other children stay in front
    });
}

GameObject* VirtualList::realise(int index) {
    if (index < 0 || index >= count) return nullptr;
    if (GameObject* made = item(index)) return made;
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].index < 0) {
            assign(i, index);
            keepInOrder();
            return m_slots[i].object;
        }
    const std::size_t slot = makeSlot();
    assign(slot, index);
    keepInOrder();
    return m_slots[slot].object;
}

GameObject* VirtualList::item(int index) const {
    if (index < 0) return nullptr;
    for (const Slot& slot : m_slots)
        if (slot.index == index) return slot.object;
    return nullptr;
}

int VirtualList::indexOf(const GameObject& object) const {
    for (const Slot& slot : m_slots)
        if (slot.object == &object) return slot.index;
    return -1;
}

void VirtualList::release(Slot& slot) {
    const int was = slot.index;
    // Cleared before the listeners run, so item() no longer finds the old item when they ask.
    slot.index = -1;
    dropWeakReferencesIn(*slot.object);
    notify(was, nullptr);
}

void VirtualList::assign(std::size_t slotIndex, int index) {
    GameObject& object = *m_slots[slotIndex].object;
    m_slots[slotIndex].index = index;
    object.setActive(true);
    object.setLocalPosition(itemPosition(index));
    if (bind) bind(index, object);
    notify(index, &object);
}

std::size_t VirtualList::makeSlot() {
    GameObject& object = make ? make(gameObject()) : gameObject().createChild("item");
    m_slots.push_back({&object, -1});
    return m_slots.size() - 1;
}

void VirtualList::notify(int index, GameObject* item) {
    // By position: a listener may add another.
    for (std::size_t i = 0; i < m_listeners.size(); ++i) {
        // Called through a copy, since a listener that adds another can move the stored ones while
        // it runs.
        Listener listener = m_listeners[i].second;
        if (listener) listener(index, item);
    }
}

}  // namespace eng
