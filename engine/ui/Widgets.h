#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace eng {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace eng

// Small builders for the pieces every screen is made of. Positions are world layout units.
namespace eng::widgets {

eng::GameObject& object(eng::Scene& scene, eng::GameObject* parent, std::string name, eng::Vec3 position);

// An object showing a sprite over a w x h rectangle.
struct ImageDef {
    std::string name;
    eng::Vec3 at{};
    eng::Vec2 size{};
    const eng::Sprite* sprite = nullptr;
};
eng::GameObject& image(eng::Scene& scene, eng::GameObject* parent, ImageDef def);

// A text label on its own object.
struct LabelDef {
    std::string name;
    eng::Vec3 at{};
    std::string text;
    float fontSize = 56.0f;
    eng::Color color = eng::Color::hex(0xffffff);
    eng::Vec2 size{900.0f, 120.0f};
};
eng::Text& label(eng::Scene& scene, eng::GameObject* parent, LabelDef def);

// A pressable sprite with an optional caption (its child "caption"); onClick runs on a click (release
// over it).
struct ButtonDef {
    std::string name;
    eng::Vec3 at{};
    eng::Vec2 size{};
    const eng::Sprite* sprite = nullptr;
    std::string caption;
    std::function<void()> onClick;
    eng::Color captionColor = eng::Color::hex(0xffffff);
    float fontSize = 56.0f;
};
eng::Button& button(eng::Scene& scene, eng::GameObject* parent, ButtonDef def);

// Gives an object its own drawing layer.
void layer(eng::GameObject& object, int sortingOrder);
// A full-screen image (over the reference screen, and as tall as a taller view) that stops the pointer
// from reaching what lies beneath.
eng::GameObject& blocker(eng::Scene& scene, eng::GameObject* parent, const eng::Sprite& sprite);

}  // namespace eng::widgets
