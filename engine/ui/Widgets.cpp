#include "engine/ui/Widgets.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"
#include "engine/ui/Camera.h"

namespace eng::widgets {

eng::GameObject& object(eng::Scene& scene, eng::GameObject* parent, std::string name, eng::Vec3 position) {
    eng::GameObject& o = scene.createObject(std::move(name), parent);
    o.setPosition(position);
    return o;
}

eng::GameObject& image(eng::Scene& scene, eng::GameObject* parent, std::string name, eng::Vec3 position, eng::Vec2 size,
                       const eng::Sprite& sprite) {
    eng::GameObject& o = object(scene, parent, std::move(name), position);
    o.add<eng::RectSize>(size.x, size.y);
    o.add<eng::Image>().sprite = &sprite;
    return o;
}

eng::Text& label(eng::Scene& scene, eng::GameObject* parent, std::string name, eng::Vec3 position, std::string text,
                 float fontSize, eng::Color color, eng::Vec2 size) {
    eng::GameObject& o = object(scene, parent, std::move(name), position);
    o.add<eng::RectSize>(size.x, size.y);
    eng::Text& t = o.add<eng::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

eng::Button& button(eng::Scene& scene, eng::GameObject* parent, std::string name, eng::Vec3 position, eng::Vec2 size,
                    const eng::Sprite& sprite, std::string caption, std::function<void()> onClick,
                    eng::Color captionColor, float fontSize) {
    eng::GameObject& o = image(scene, parent, std::move(name), position, size, sprite);
    eng::Button& b = o.add<eng::Button>();
    if (onClick) b.addClickListener(std::move(onClick));
    if (!caption.empty()) label(scene, &o, "caption", position, std::move(caption), fontSize, captionColor, size);
    return b;
}

void layer(eng::GameObject& object, int sortingOrder) {
    eng::Overlay& overlay = object.add<eng::Overlay>();
    overlay.overrideSorting = true;
    overlay.sortingOrder = sortingOrder;
}

eng::GameObject& blocker(eng::Scene& scene, eng::GameObject* parent, const eng::Sprite& sprite) {
    const eng::Vec2 screen = eng::Camera{}.referenceSize;
    eng::GameObject& o = image(scene, parent, "shade", {screen.x / 2, screen.y / 2, 0.0f}, screen, sprite);
    o.get<eng::Image>()->raycastTarget = true;
    return o;
}

}  // namespace eng::widgets
