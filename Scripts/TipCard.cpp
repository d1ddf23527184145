#include "Scripts/TipCard.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectSize.h"

namespace {

eng::Vec2 sizeOf(const eng::GameObject& o) {
    const eng::RectSize* rect = o.get<eng::RectSize>();
    return rect ? rect->size : eng::Vec2{};
}

}  // namespace

const std::string& TipCard::key() const { return gameObject().name(); }

bool TipCard::seen() const { return runtime().settings().getInt(key(), 0) == 1; }

bool TipCard::showing() const { return gameObject().activeInHierarchy(); }

bool TipCard::targetReachable() const {
    if (!target || !target->gameObject().activeInHierarchy() || !target->enabled() || !target->interactable()) return false;
    eng::Runtime& rt = runtime();
    const eng::Vec2 at = rt.camera().worldToScreen(target->gameObject().position());
    return rt.pointer().hitTest(rt.scene(), rt.camera(), at) == target;
}

void TipCard::show(bool reduceMotion) {
    runtime().settings().setInt(key(), 1);
    if (card && target) {
        const eng::Vec2 cardSize = sizeOf(*card);
        const float screenW = runtime().camera().referenceSize.x;
        const eng::Vec3 button = target->gameObject().position();
        // As near above the button as the screen's edges let it be, so the arrow falls inside the card.
        const float half = cardSize.x / 2;
        const float x = std::clamp(button.x, kMargin + half, std::max(kMargin + half, screenW - kMargin - half));
        card->setPosition({x, bandY, 0.0f});
        if (arrow) {
            const float from = bandY + cardSize.y / 2;
            const float to = button.y - sizeOf(target->gameObject()).y / 2 - kArrowGap;
            if (eng::RectSize* rect = arrow->get<eng::RectSize>()) rect->size = {kArrowWidth, std::max(0.0f, to - from)};
            arrow->setPosition({button.x, (from + to) / 2, 0.0f});
            arrow->setActive(to > from);
        }
        if (eng::Animator* entrance = card->get<eng::Animator>()) entrance->setEnabled(!reduceMotion);
    }
    gameObject().setActive(true);
}

void TipCard::dismiss() { gameObject().setActive(false); }
