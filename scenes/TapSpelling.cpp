#include "scenes/TapSpelling.h"

#include "Scripts/LettersBoard.h"
#include "Scripts/TapSpeller.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Widgets.h"
#include "scenes/Theme.h"

namespace levelscene {

namespace {

constexpr float kStripWidth = 700.0f;  // seven strip letters
constexpr float kStripHeight = 110.0f;
constexpr eng::Vec2 kSubmitSize{150.0f, 110.0f};
constexpr float kSubmitX = theme::kScreenW - 20.0f - kSubmitSize.x / 2;
constexpr int kLayer = 8;  // over the strip's letters, under the lesson hand and the cards

}  // namespace

TapSpeller& addTapSpelling(LettersBoard& board, eng::GameObject& strip) {
    eng::Scene& scene = strip.scene();
    TapSpeller& speller = board.gameObject().add<TapSpeller>();
    speller.board = &board;
    const eng::Vec3 at = strip.position();

    eng::Button& submit = eng::widgets::button(scene, strip.parent(),
                                               {.name = "submitWord",
                                                .at = {kSubmitX, at.y, 0.0f},
                                                .size = kSubmitSize,
                                                .sprite = &theme::button(),
                                                .caption = "OK",
                                                .onClick = [&speller] { speller.submitWord(); },
                                                .fontSize = 52.0f});
    eng::widgets::layer(submit.gameObject(), kLayer);
    submit.gameObject().setActive(false);
    speller.submit = &submit.gameObject();

    eng::GameObject& tap = eng::widgets::object(scene, strip.parent(), "stripTap", at);
    tap.add<eng::RectSize>(kStripWidth, kStripHeight);
    eng::widgets::layer(tap, kLayer);
    tap.add<eng::Button>().addClickListener([&speller] { speller.submitWord(); });
    tap.setActive(false);
    speller.stripTap = &tap;
    return speller;
}

}  // namespace levelscene
