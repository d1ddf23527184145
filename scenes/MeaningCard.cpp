#include "scenes/MeaningCard.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/TextCard.h"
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
    eng::GameObject& card = eng::widgets::object(scene, nullptr, "meaningCanvas", {kCenterX, kCardY, 0.0f});
    eng::widgets::layer(card, kCardLayer);
    meaningCanvas& script = card.add<meaningCanvas>();
    TextCardParts parts = addTextCard(scene, card, {kCenterX, kCardY, 0.0f}, "meaning", "meaningWord", 72.0f,
                                      meaningCanvas::kMaxLines, [&script] { script.close(); });
    script.panel = parts.panel;
    script.wordText = parts.heading;
    script.lines = std::move(parts.lines);
    script.rows = &rows;
    script.words = words;
    script.lookup = std::move(lookup);
    card.setActive(false);

    area.get<eng::Button>()->onPointerDown = [&script] {
        eng::Runtime& rt = script.runtime();
        const eng::Vec2 screen = rt.pointer().screenPosition();
        script.pressAt(rt.camera().screenToWorld({screen.x, screen.y, 0.0f}));
    };
    return script;
}

}  // namespace levelscene
