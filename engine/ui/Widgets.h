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
eng::GameObject& image(eng::Scene& scene, eng::GameObject* parent, std::string name, eng::Vec3 position, eng::Vec2 size,
                       const eng::Sprite& sprite);
// A text label on its own object.
eng::Text& label(eng::Scene& scene, eng::GameObject* parent, std::string name, eng::Vec3 position, std::string text,
                 float fontSize, eng::Color color, eng::Vec2 size = {900.0f, 120.0f});
// A pressable sprite with an optional caption; onClick runs on a click (release over it).
eng::Button& button(eng::Scene& scene, eng::GameObject* parent, std::string name, eng::Vec3 position, eng::Vec2 size,
                    const eng::Sprite& sprite, std::string caption, std::function<void()> onClick,
                    eng::Color captionColor = eng::Color::hex(0xffffff), float fontSize = 56.0f);
// Gives an object its own drawing layer.
void layer(eng::GameObject& object, int sortingOrder);
// A full-screen image (over the reference screen) that stops the pointer from reaching what lies beneath.
eng::GameObject& blocker(eng::Scene& scene, eng::GameObject* parent, const eng::Sprite& sprite);

}  // namespace eng::widgets
