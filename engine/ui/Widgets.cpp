#include "engine/ui/Widgets.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Stretch.h"

namespace eng::widgets {

eng::GameObject& object(eng::Scene& scene, eng::GameObject* parent, std::string name, eng::Vec3 position) {
    eng::GameObject& o = scene.createObject(std::move(name), parent);
    // Set after the parent is attached, because the position is a world one and not an offset from
    // the parent.
    o.setPosition(position);
    return o;
}

eng::GameObject& image(eng::Scene& scene, eng::GameObject* parent, ImageDef def) {
    eng::GameObject& o = object(scene, parent, std::move(def.name), def.at);
    o.add<eng::RectSize>(def.size.x, def.size.y);
    o.add<eng::Image>().sprite = def.sprite;
    return o;
}

eng::Text& label(eng::Scene& scene, eng::GameObject* parent, LabelDef def) {
    eng::GameObject& o = object(scene, parent, std::move(def.name), def.at);
    o.add<eng::RectSize>(def.size.x, def.size.y);
    eng::Text& t = o.add<eng::Text>();
    t.text = std::move(def.text);
    t.fontSize = def.fontSize;
    t.color = def.color;
    return t;
}

eng::Button& button(eng::Scene& scene, eng::GameObject* parent, ButtonDef def) {
    eng::GameObject& o =
        image(scene, parent, {.name = std::move(def.name), .at = def.at, .size = def.size, .sprite = def.sprite});
    eng::Button& b = o.add<eng::Button>();
    if (def.onClick) b.addClickListener(std::move(def.onClick));
    // The caption is a child yet uses the button's own position and size, as positions here are
    // world ones; this centres it on the button. An empty caption makes no child.
    if (!def.caption.empty())
        label(scene, &o,
              {.name = "caption",
               .at = def.at,
               .text = std::move(def.caption),
               .fontSize = def.fontSize,
               .color = def.captionColor,
               .size = def.size});
    return b;
}

void layer(eng::GameObject& object, int sortingOrder) {
    eng::Overlay& overlay = object.add<eng::Overlay>();
    overlay.overrideSorting = true;
    overlay.sortingOrder = sortingOrder;
}

eng::GameObject& blocker(eng::Scene& scene, eng::GameObject* parent, const eng::Sprite& sprite) {
    const eng::Vec2 screen = eng::Camera{}.referenceSize;
    eng::GameObject& o = image(
        scene, parent, {.name = "shade", .at = {screen.x / 2, screen.y / 2, 0.0f}, .size = screen, .sprite = &sprite});
    o.get<eng::Image>()->raycastTarget = true;
    o.add<eng::Stretch>(0.5f, 1.0f);  // the whole screen, however tall
    return o;
}

}  // namespace eng::widgets
