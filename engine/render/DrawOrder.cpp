/*
 * Flattens the scene tree into a list of active objects in drawing order. walk() visits a parent
 * before its children and passes sorting order, animation, pivot and visible band by value, so
 * what one subtree changes does not reach its siblings.
 */
#include "engine/render/DrawOrder.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Overlay.h"

namespace eng {

namespace {

void walk(GameObject& o, int sorting, Animator::Visual visual, Vec3 pivot, Vec2 shownY, std::vector<DrawItem>& out) {
    if (!o.activeSelf()) return;
    if (const Overlay* layer = o.get<Overlay>(); layer && layer->overrideSorting) sorting = layer->sortingOrder;
    if (const Animator* animator = o.get<Animator>()) {
        const Animator::Visual own = animator->visual();
        // An animator that only fades leaves the pivot of its ancestor in place.
        if (own.scale != 1.0f || own.glow > 0.0f) pivot = o.position();
        visual.scale *= own.scale;
        visual.alpha *= own.alpha;
        visual.glow = std::max(visual.glow, own.glow);
    }
    out.push_back({&o, sorting, static_cast<int>(out.size()), visual, pivot, shownY});
    if (const ScrollView* view = o.get<ScrollView>()) {
        // The window spans viewHeight down from the view's own position.
        const float top = o.position().y;
        shownY = {std::max(shownY.x, top), std::min(shownY.y, top + view->viewHeight)};
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), sorting, visual, pivot, shownY, out);
}

}  // namespace

std::vector<DrawItem> drawOrder(const Scene& scene) {
    std::vector<DrawItem> items;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) walk(*scene.root(i), 0, {}, {}, DrawItem{}.shownY, items);
    // The comparison ignores treeIndex, so only a stable sort keeps tree order among equals.
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; });
    return items;
}

}  // namespace eng
