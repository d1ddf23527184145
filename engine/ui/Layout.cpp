#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Scrollbar.h"

namespace eng {

void HorizontalLayout::arrange() {
    GameObject& owner = gameObject();
    int count = 0;
    for (std::size_t i = 0; i < owner.childCount(); ++i)
        if (owner.child(i)->activeSelf()) ++count;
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
    int index = 0;
    for (std::size_t i = 0; i < owner.childCount(); ++i) {
        GameObject* child = owner.child(i);
        if (!child->activeSelf()) continue;
        const int col = index % columns;
        const int row = index / columns;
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
    const int rows = (count + perRow - 1) / perRow;
    return rows == 0 ? 0.0f : static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing.y;
}

void ScrollView::apply() {
    if (!content || !bar) return;
    const float offset = bar->value() * scrollRange();
    content->setLocalPosition({contentTop.x, contentTop.y - offset, contentTop.z});
}

void ScrollView::dragBy(float dy) {
    if (!bar || scrollRange() <= 0.0f) return;
    bar->setValue(bar->value() - dy / scrollRange());
}

float ScrollView::viewTop() const { return gameObject().position().y; }

bool ScrollView::showsWhole(const GameObject& object) const {
    const RectSize* rect = object.get<RectSize>();
    const float half = rect ? rect->size.y / 2 : 0.0f;
    const float y = object.position().y;
    return y - half >= viewTop() && y + half <= viewBottom();
}

bool ScrollView::reveal(const GameObject& child) {
    if (!content || !bar || child.parent() != content) return false;
    const RectSize* rect = child.get<RectSize>();
    const float half = rect ? rect->size.y / 2 : 0.0f;
    const float range = scrollRange();
    // The child's centre measured from the window's top with the list not scrolled.
    const float centre = contentTop.y + child.localPosition().y;
    const float offset = bar->value() * range;
    float wanted = offset;
    if (centre - half < offset) wanted = centre - half;
    if (centre + half > offset + viewHeight) wanted = centre + half - viewHeight;
    if (range > 0.0f) bar->setValue(std::clamp(wanted, 0.0f, range) / range);
    apply();
    return true;
}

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
