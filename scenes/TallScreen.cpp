#include "scenes/TallScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Stretch.h"
#include "engine/ui/Widgets.h"
#include "scenes/Theme.h"

namespace tallscreen {

namespace {

const eng::Sprite& topFill() {
    static const eng::Sprite s{"backdropTop", {{.kind = eng::SpriteShape::Kind::RoundRect, .color = theme::color::background}}};
    return s;
}

}  // namespace

void addCamera(eng::Scene& scene) { scene.createObject("Main Camera").add<eng::Camera>().tallestExtra = kTallestExtra; }

void addBackdrop(eng::Scene& scene) {
    eng::GameObject& backdrop = eng::widgets::image(scene, nullptr,
                                                    {.name = "background",
                                                     .at = {theme::kScreenW / 2, theme::kScreenH / 2, 0.0f},
                                                     .size = {theme::kScreenW, theme::kScreenH},
                                                     .sprite = &theme::backdrop()});
    follow(backdrop, 1.0f);
    // Only on a taller screen: on a 9:16 one the backdrop alone fills it, and the frame is cleared
    // to its colour. It reaches a little under the backdrop, so no seam shows where the two meet.
    constexpr float kOverlap = 8.0f;
    eng::GameObject& top = eng::widgets::image(scene, nullptr,
                                               {.name = "backgroundTop",
                                                .at = {theme::kScreenW / 2, kOverlap / 2, 0.0f},
                                                .size = {theme::kScreenW, kOverlap},
                                                .sprite = &topFill()});
    eng::Stretch& grows = top.add<eng::Stretch>(0.5f, 1.0f);
    grows.onChange = [&top](float extra) { top.setActive(extra > 0.0f); };
    top.setActive(false);
}

void follow(eng::GameObject& object, float part) { object.add<eng::Stretch>(part, 0.0f); }

}  // namespace tallscreen
