#include "scenes/TouchTargets.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectSize.h"

namespace touchtargets {

namespace {

// A button as the finger meets it: the layer it draws in (its nearest ancestor that sorts itself),
// where it is and how it is drawn.
struct Target {
    eng::GameObject* object;
    eng::Button* button;
    const eng::GameObject* layer;
    eng::Vec2 at;
    eng::Vec2 drawn;
    bool grows;
};

const eng::GameObject* layerOf(const eng::GameObject& object) {
    for (const eng::GameObject* o = &object; o; o = o->parent())
        if (const eng::Overlay* overlay = o->get<eng::Overlay>(); overlay && overlay->overrideSorting) return o;
    return nullptr;
}

bool keepsItsArea(const eng::GameObject& object) {
    if (object.name().starts_with("slot.")) return true;
    const eng::GameObject* parent = object.parent();
    return parent && parent->name() == "wheel";
}

// How far a side may reach from the centre: half the wanted size, kept short of the neighbour on that
// side, then the other side takes what it could not.
struct Reach {
    float before;
    float after;
};
Reach share(float drawn, float capBefore, float capAfter) {
    const float wanted = std::max(drawn, kMinUnits);
    float before = std::min(0.5f * wanted, capBefore);
    const float after = std::min(wanted - before, capAfter);
    before = std::min(wanted - after, capBefore);
    return {std::max(before, 0.5f * drawn), std::max(after, 0.5f * drawn)};
}

void widenAll(const std::vector<Target>& targets) {
    constexpr float kFar = 1e9f;
    for (const Target& a : targets) {
        if (!a.grows || (a.drawn.x >= kMinUnits && a.drawn.y >= kMinUnits)) continue;
        // The farthest a side may reach, when the other side can take nothing past its drawn edge.
        const float reachX = std::max(a.drawn.x, kMinUnits) - 0.5f * a.drawn.x;
        const float reachY = std::max(a.drawn.y, kMinUnits) - 0.5f * a.drawn.y;
        float left = kFar, right = kFar, up = kFar, down = kFar;
        for (const Target& b : targets) {
            if (b.object == a.object || b.layer != a.layer) continue;
            const float dx = b.at.x - a.at.x, dy = b.at.y - a.at.y;
            // Only a button inside the area a finger wants stands in the way.
            if (std::fabs(dx) >= reachX + 0.5f * b.drawn.x || std::fabs(dy) >= reachY + 0.5f * b.drawn.y) continue;
            // The area stops halfway across the gap between the two drawn rectangles, on the axis
            // where that gap is wider, and the neighbour stops at the same line; next to one that
            // keeps its drawn area, it may take the whole gap.
            const float gapX = std::fabs(dx) - 0.5f * (a.drawn.x + b.drawn.x);
            const float gapY = std::fabs(dy) - 0.5f * (a.drawn.y + b.drawn.y);
            const bool bGrows = b.grows && (b.drawn.x < kMinUnits || b.drawn.y < kMinUnits);
            const float taken = bGrows ? 0.5f : 1.0f;
            if (gapX >= gapY) {
                const float cap = 0.5f * a.drawn.x + taken * std::max(gapX, 0.0f);
                float& side = dx < 0 ? left : right;
                side = std::min(side, cap);
            } else {
                const float cap = 0.5f * a.drawn.y + taken * std::max(gapY, 0.0f);
                float& side = dy < 0 ? up : down;
                side = std::min(side, cap);
            }
        }
        const Reach x = share(a.drawn.x, left, right), y = share(a.drawn.y, up, down);
        a.button->growBefore = {x.before - 0.5f * a.drawn.x, y.before - 0.5f * a.drawn.y};
        a.button->growAfter = {x.after - 0.5f * a.drawn.x, y.after - 0.5f * a.drawn.y};
    }
}

void collect(eng::GameObject& o, std::vector<Target>& out) {
    eng::Button* button = o.get<eng::Button>();
    const eng::RectSize* rect = o.get<eng::RectSize>();
    if (!button || !rect) return;
    const eng::Vec3 at = o.position();
    out.push_back({&o, button, layerOf(o), {at.x, at.y}, rect->size, !keepsItsArea(o)});
}

}  // namespace

void widen(eng::GameObject& root) {
    std::vector<Target> targets;
    for (eng::Button* b : root.getAllInChildren<eng::Button>(true)) collect(b->gameObject(), targets);
    widenAll(targets);
}

void widen(eng::Scene& scene) {
    std::vector<Target> targets;
    scene.forEach([&](eng::GameObject& o) { collect(o, targets); });
    widenAll(targets);
}

}  // namespace touchtargets
