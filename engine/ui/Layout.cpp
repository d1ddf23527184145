#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/VirtualList.h"

namespace eng {

void HorizontalLayout::arrange() {
    GameObject& owner = gameObject();
    int count = 0;
    for (std::size_t i = 0; i < owner.childCount(); ++i)
        if (owner.child(i)->activeSelf()) ++count;
    // Centre of the first cell: three cells of 100 with gaps of 10 span 320, so x starts at -110
    // and goes on to 0 and 110.
    float x = -0.5f * (static_cast<float>(count) * cellWidth + static_cast<float>(count - 1) * spacing) + 0.5f * cellWidth;
    for (std::size_t i = 0; i < owner.childCount(); ++i) {
        GameObject* child = owner.child(i);
        if (!child->activeSelf()) continue;
        child->setLocalPosition({x, 0.0f, 0.0f});
        x += cellWidth + spacing;
    }
}

void GridLayout::arrange() {
    GameObject& owner = gameObject();
    // Fewer than one column would divide by zero below; such a grid is laid out as a single column.
    const int columns = std::max(1, this->columns);
    const float rowWidth = static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * spacing.x;
    // Counts active children only, so a hidden child leaves no hole in the grid.
    int index = 0;
    for (std::size_t i = 0; i < owner.childCount(); ++i) {
        GameObject* child = owner.child(i);
        if (!child->activeSelf()) continue;
        const int col = index % columns;
        const int row = index / columns;
        // Four columns of 200 with gaps of 20 make a row of 860, with the first centre at -330. y
        // starts half a cell down, so the object's own position is the grid's top edge.
        child->setLocalPosition({-0.5f * rowWidth + 0.5f * cell.x + static_cast<float>(col) * (cell.x + spacing.x),
                                 0.5f * cell.y + static_cast<float>(row) * (cell.y + spacing.y), 0.0f});
        ++index;
    }
}

float GridLayout::contentHeight() const {
    int count = 0;
    const GameObject& owner = gameObject();
    for (std::size_t i = 0; i < owner.childCount(); ++i)
        if (owner.child(i)->activeSelf()) ++count;
    const int perRow = std::max(1, columns);
    // Rounds up, so a part-filled row counts: 9 children in 4 columns make 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    return rows == 0 ? 0.0f : static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing.y;
}

void ScrollView::apply() {
    if (!content) return;
    if (bar) {
        const float offset = bar->value() * scrollRange();
        content->setLocalPosition({contentTop.x, contentTop.y - offset, contentTop.z});
    }
    // A list that makes only what shows is told what the window now shows.
    if (VirtualList* list = content->get<VirtualList>()) {
        // Read after the content has moved above, so the list gets the window of the current
        // scroll, measured from the content's own position.
        const float top = viewTop() - content->position().y;
        list->fill(top, top + viewHeight);
    }
}

namespace {
// A glide loses speed as exp(-t / kGlideSec): an ease-out that covers speed x kGlideSec units.
constexpr float kGlideSec = 0.325f;
constexpr float kStopSpeed = 30.0f;     // units a second: slower than this, the glide ends
constexpr float kMaxSpeed = 9000.0f;    // a wild flick still lands within a few screens
constexpr float kEaseSec = 0.07f;       // scrollTo closes most of the way in a tenth of a second
constexpr float kSnapUnits = 0.5f;
}  // namespace

float ScrollView::offset() const { return bar ? bar->value() * scrollRange() : 0.0f; }

void ScrollView::setOffset(float offsetUnits) {
    const float range = scrollRange();
    // With nothing to scroll the range is 0, and the division below would have no meaning.
    if (!bar || range <= 0.0f) return;
    bar->setValue(std::clamp(offsetUnits, 0.0f, range) / range);
}

void ScrollView::dragBy(float dy) {
    if (!bar || scrollRange() <= 0.0f) return;
    const float before = offset();
    setOffset(before - dy);
    if (m_dragging) {
        // Counts the distance really scrolled after clamping, so a finger pushing against an end
        // builds up no speed.
        m_dragMoved += offset() - before;
    } else {
        m_velocity = 0.0f;  // a wheel notch or a key stops a glide
        m_easing = false;
    }
}

void ScrollView::beginDrag() {
    m_dragging = true;
    m_dragMoved = 0.0f;
    m_velocity = 0.0f;
    m_easing = false;
}

void ScrollView::endDrag() {
    if (!m_dragging) return;
    m_dragging = false;
    m_dragMoved = 0.0f;
    // A finger that was almost still when it lifted starts no glide.
    if (std::fabs(m_velocity) < kStopSpeed) m_velocity = 0.0f;
}

bool ScrollView::catchMotion() {
    const bool wasMoving = moving() && !m_dragging;
    m_velocity = 0.0f;
    m_easing = false;
    return wasMoving;
}

void ScrollView::scrollTo(float offsetUnits) {
    m_velocity = 0.0f;
    m_target = std::clamp(offsetUnits, 0.0f, scrollRange());
    // A target within half a unit is set at once, without asking for more frames.
    m_easing = std::fabs(m_target - offset()) > kSnapUnits;
    if (!m_easing) setOffset(m_target);
}

void ScrollView::step(float dtSec) {
    // The drag branch divides by the frame time.
    if (dtSec <= 0.0f) return;
    if (m_dragging) {
        // The finger's speed, smoothed over a few frames; a finger held still loses it quickly.
        const float now = std::clamp(m_dragMoved / dtSec, -kMaxSpeed, kMaxSpeed);
        // With the finger held still, 1000 units a second falls to 250, 62.5 and 15.6 in three
        // frames, which is below kStopSpeed, so lifting it then leaves the list at rest.
        m_velocity = 0.75f * now + 0.25f * m_velocity;
        m_dragMoved = 0.0f;
        return;
    }
    if (m_easing) {
        const float now = offset();
        // The exponential makes the ease independent of frame rate: two short frames close as much
        // of the gap as one frame of their summed length. It only nears the target, hence the snap
        // below.
        const float next = now + (m_target - now) * (1.0f - std::exp(-dtSec / kEaseSec));
        if (std::fabs(m_target - next) <= kSnapUnits) {
            setOffset(m_target);
            m_easing = false;
        } else {
            setOffset(next);
        }
        return;
    }
    if (m_velocity == 0.0f) return;
    // Travel exactly what the decaying speed covers in this frame.
    const float decay = std::exp(-dtSec / kGlideSec);
    const float before = offset();
    // The integral of the decaying speed over the frame; a glide starting at 1000 units a second
    // would cover 325 units in all.
    setOffset(before + m_velocity * kGlideSec * (1.0f - decay));
    m_velocity *= decay;
    const float after = offset();
    // The direction matters: a glide that leaves an end must not be stopped by still standing at
    // it.
    const bool atEnd = (after <= 0.0f && m_velocity < 0.0f) || (after >= scrollRange() && m_velocity > 0.0f);
    if (atEnd || std::fabs(m_velocity) < kStopSpeed) m_velocity = 0.0f;
}

float ScrollView::viewTop() const { return gameObject().position().y; }

bool ScrollView::showsWhole(const GameObject& object) const {
    const RectSize* rect = object.get<RectSize>();
    // Positions are taken as centres; an object without a RectSize is tested as a point.
    const float half = rect ? rect->size.y / 2 : 0.0f;
    const float y = object.position().y;
    return y - half >= viewTop() && y + half <= viewBottom();
}

bool ScrollView::reveal(const GameObject& child, float room) {
    if (!content || !bar || child.parent() != content) return false;
    const RectSize* rect = child.get<RectSize>();
    const float half = (rect ? rect->size.y / 2 : 0.0f) + std::max(0.0f, room);
    const float range = scrollRange();
    // The child's centre measured from the window's top with the list not scrolled.
    const float centre = contentTop.y + child.localPosition().y;
    const float offset = bar->value() * range;
    // Stays put if the child already fits. With a window of 1000 at offset 0, a centre at 1200 and
    // a half height of 100, the lower edge at 1300 gives 300. If both tests hold, the second wins
    // and the lower edge is aligned; setOffset() clamps the result.
    float wanted = offset;
    if (centre - half < offset) wanted = centre - half;
    if (centre + half > offset + viewHeight) wanted = centre + half - viewHeight;
    m_velocity = 0.0f;
    m_easing = false;
    if (range > 0.0f) setOffset(wanted);
    // Moves the content now, so positions read right after this call already match the new offset.
    apply();
    return true;
}

ScrollView* scrollViewAround(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent())
        if (ScrollView* view = o->get<ScrollView>()) return view;
    return nullptr;
}

void stepScrollViews(Scene& scene, float dtSec) {
    scene.forEach([dtSec](GameObject& o) {
        if (ScrollView* view = o.get<ScrollView>()) view->step(dtSec);
    }, false);
}

bool scrollViewsMoving(const Scene& scene) {
    bool moving = false;
    scene.forEach([&moving](GameObject& o) {
        if (const ScrollView* view = o.get<ScrollView>(); view && view->moving()) moving = true;
    }, false);
    return moving;
}

// Scrolling done by stepScrollViews() reaches the content's position in this pass, so it has to
// follow the step for a glide to show in the same frame.
void arrangeLayouts(Scene& scene) {
    scene.forEach([](GameObject& o) {
        for (const std::unique_ptr<Component>& c : o.components()) {
            if (auto* row = Component::cast<HorizontalLayout>(c.get())) row->arrange();
            if (auto* grid = Component::cast<GridLayout>(c.get())) grid->arrange();
            if (auto* view = Component::cast<ScrollView>(c.get())) view->apply();
        }
    }, false);
}

}  // namespace eng
