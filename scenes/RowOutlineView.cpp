#include "scenes/RowOutlineView.h"

#include <vector>

#include "Scripts/RowOutline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widgets.h"
#include "scenes/Theme.h"

namespace levelscene {

namespace {

constexpr int kOutlineLayer = 7;  // over the row's tiles

const eng::Sprite& outline() {
    static const eng::Sprite sprite = [] {
        eng::SpriteShape line;
        line.kind = eng::SpriteShape::Kind::Polyline;
        line.color = theme::color::inkLight;
        line.width = 0.07f;
        line.points = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}};
        return eng::Sprite{"rowOutline", {line}};
    }();
    return sprite;
}

}  // namespace

void addRowOutline(eng::Scene& scene) {
    eng::GameObject& object = eng::widgets::image(
        scene, nullptr, {.name = "rowOutline", .at = {theme::kScreenW / 2, 0.0f, 0.0f}, .size = {100.0f, 100.0f}, .sprite = &outline()});
    eng::widgets::layer(object, kOutlineLayer);
    object.get<eng::Image>()->setEnabled(false);
    eng::Animator::Clip flash;
    flash.param = "exist";
    flash.durationSec = RowOutline::kShowSec;
    flash.effect = eng::Animator::Effect::Flash;
    object.add<eng::Animator>().addClip(flash);
    object.add<RowOutline>();
}

}  // namespace levelscene
