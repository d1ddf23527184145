#include "scenes/CardFocus.h"

#include "Scripts/FocusRing.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widgets.h"
#include "scenes/Theme.h"

namespace cardfocus {

namespace {

constexpr int kRingLayer = 50;  // over every card and note

// A closed line around the box, dark on the light cards and light at its outer rim, so it shows on
// a card and on the screen's dark blue alike.
const eng::Sprite& ring() {
    static const eng::Sprite sprite = [] {
        eng::Sprite s;
        s.name = "focusRing";
        const std::vector<eng::Vec2> box{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}};
        eng::SpriteShape outer;
        outer.kind = eng::SpriteShape::Kind::Polyline;
        outer.color = eng::Color::hex(0xffffff);
        outer.width = 0.11f;
        outer.points = box;
        eng::SpriteShape inner = outer;
        inner.color = theme::color::ink;
        inner.width = 0.06f;
        s.shapes = {outer, inner};
        return s;
    }();
    return sprite;
}

}  // namespace

void addFocusRing(eng::Scene& scene) {
    eng::GameObject& object = eng::widgets::image(
        scene, nullptr, {.name = "focusRing", .at = {theme::kScreenW / 2, theme::kScreenH / 2, 0.0f}, .size = {100.0f, 100.0f}, .sprite = &ring()});
    eng::widgets::layer(object, kRingLayer);
    object.get<eng::Image>()->setEnabled(false);
    object.add<FocusRing>();
}

}  // namespace cardfocus
