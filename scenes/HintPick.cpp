#include "scenes/HintPick.h"

#include <algorithm>
#include <string>

#include "Scripts/PickRow.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/Theme.h"
#include "scenes/TouchTargets.h"

namespace hintpick {

PickRow* addPickRow(eng::Scene& scene, float slotSize, std::size_t longest) {
    if (slotSize >= touchtargets::kMinUnits || longest == 0) return nullptr;
    namespace color = theme::color;
    constexpr float kCenterX = theme::kScreenW / 2;
    // Seven letters of a finger's size and a little between fit the screen's width.
    const float pitch = std::min(150.0f, (theme::kScreenW - 30.0f) / static_cast<float>(longest));
    const float size = std::max(touchtargets::kMinUnits, pitch - 10.0f);

    eng::GameObject& root = eng::widgets::object(scene, nullptr, "pickRow", {kCenterX, theme::kScreenH / 2, 0.0f});
    eng::widgets::layer(root, 9);  // over the board and the question above it, under the cards
    PickRow& pick = root.add<PickRow>();
    pick.pitch = pitch;
    pick.hiddenLook = &theme::tile();
    pick.openLook = &theme::buttonLight();
    // A press beside the row puts it away.
    eng::GameObject& shade = eng::widgets::blocker(scene, &root, theme::shade());
    shade.add<eng::Button>().addClickListener([&pick] { pick.close(); });
    pick.band = &eng::widgets::image(scene, &root,
                                     {.name = "pickBand",
                                      .at = {kCenterX, 0.0f, 0.0f},
                                      .size = {theme::kScreenW, size + 40.0f},
                                      .sprite = &theme::panel()});
    for (std::size_t j = 0; j < longest; ++j) {
        eng::Button& button = eng::widgets::button(scene, &root,
                                                   {.name = "pick." + std::to_string(j),
                                                    .at = {kCenterX, 0.0f, 0.0f},
                                                    .size = {size, size},
                                                    .sprite = &theme::tile()});
        eng::Text& mark = eng::widgets::label(scene, &button.gameObject(),
                                              {.name = "letter",
                                               .at = {kCenterX, 0.0f, 0.0f},
                                               .fontSize = size * 0.6f,
                                               .color = color::ink,
                                               .size = {size, size}});
        pick.letters.push_back({&button, &mark.gameObject()});
    }
    root.setActive(false);
    return &pick;
}

}  // namespace hintpick
