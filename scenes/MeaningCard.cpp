/*
 * Builds the card that shows a word's meaning and the area that opens it. addMeaningArea has to
 * run first, because addMeaningCard takes its object and sets the press handler on the Button
 * already there. A press on the area is turned into world coordinates and handed to the script's
 * pressAt, while a press on the shade closes the card.
 */
#include "scenes/MeaningCard.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/Theme.h"

namespace levelscene {

namespace {

constexpr float kCenterX = theme::kScreenW / 2;
constexpr float kCardY = 575.0f;  // over the middle of the word rows
constexpr int kCardLayer = 15;    // over the hint offer and the other-game popup, under the win screen

}  // namespace

eng::GameObject& addMeaningArea(eng::Scene& scene) {
    // The rows' part of the screen; presses elsewhere never reach it.
    eng::GameObject& area = eng::widgets::object(scene, nullptr, "meaningArea", {kCenterX, 575.0f, 0.0f});
    // Centred on y 575, the area reaches from 195 to 955 over the full screen width.
    area.add<eng::RectSize>(theme::kScreenW, 760.0f);
    // Not interactable: a press here leaves the pointer's selection, which the hint mode reads, alone.
    area.add<eng::Button>().setInteractable(false);
    return area;
}

meaningCanvas& addMeaningCard(eng::Scene& scene, eng::GameObject& area, eng::GameObject& rows,
                              const std::vector<std::string>& words, meaningCanvas::Lookup lookup) {
    namespace color = theme::color;
    eng::GameObject& card = eng::widgets::object(scene, nullptr, "meaningCanvas", {kCenterX, kCardY, 0.0f});
    eng::widgets::layer(card, kCardLayer);
    meaningCanvas& script = card.add<meaningCanvas>();
    // A press anywhere closes the card, on the press itself.
    eng::GameObject& shade = eng::widgets::blocker(scene, &card, theme::shade());
    shade.add<eng::Button>().onPointerDown = [&script] { script.close(); };

    // The panel is 920 wide and its labels 860, which leaves 30 units free on each side.
    eng::GameObject& panel = eng::widgets::image(
        scene, &card,
        {.name = "meaningPanel", .at = {kCenterX, kCardY, 0.0f}, .size = {920.0f, 400.0f}, .sprite = &theme::panel()});
    script.panel = &panel;
    script.wordText = &eng::widgets::label(scene, &panel,
                                           {.name = "meaningWord",
                                            .at = {kCenterX, kCardY, 0.0f},
                                            .fontSize = 72.0f,
                                            .color = color::ink,
                                            .size = {860.0f, 90.0f}});
    // One label for each line the script can show, named meaningLine1 upward and still without
    // text; script.lines keeps them in that order.
    for (std::size_t k = 0; k < meaningCanvas::kMaxLines; ++k) {
        eng::Text& line = eng::widgets::label(scene, &panel,
                                              {.name = "meaningLine" + std::to_string(k + 1),
                                               .at = {kCenterX, kCardY, 0.0f},
                                               .fontSize = 46.0f,
                                               .color = color::ink,
                                               .size = {860.0f, 60.0f}});
        line.bold = false;
        script.lines.push_back(&line);
    }
    // Kept by address, so the rows object has to live as long as the script uses it.
    script.rows = &rows;
    script.words = words;
    script.lookup = std::move(lookup);
    card.setActive(false);

    // The area is not a child of the card, so it can take presses while the card is inactive. The
    // handler holds a reference to the script, so the card must exist for as long as the area can
    // be pressed.
    area.get<eng::Button>()->onPointerDown = [&script] {
        eng::Runtime& rt = script.runtime();
        const eng::Vec2 screen = rt.pointer().screenPosition();
        script.pressAt(rt.camera().screenToWorld({screen.x, screen.y, 0.0f}));
    };
    return script;
}

}  // namespace levelscene
