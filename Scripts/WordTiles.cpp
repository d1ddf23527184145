#include "Scripts/WordTiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Script.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"

namespace {

eng::Text* labelOf(const eng::GameObject& object) { return object.getInChildren<eng::Text>(true); }

}  // namespace

eng::Button* WordTiles::make(float size, int sortingOrder, eng::GameObject* parent) const {
    eng::GameObject& tile = m_owner.gameObject().scene().instantiate(m_parts.tile->gameObject(), parent, false);
    if (size > 0.0f) {
        if (eng::RectSize* rect = tile.get<eng::RectSize>()) rect->size = {size, size};
    }
    eng::Overlay* overlay = tile.get<eng::Overlay>();
    if (!overlay) overlay = &tile.add<eng::Overlay>();
    overlay->overrideSorting = true;
    overlay->sortingOrder = sortingOrder;
    return tile.get<eng::Button>();
}

float WordTiles::sizeFor(const eng::GameObject& row) const {
    const eng::GameObject* slot = row.child(0);
    const eng::RectSize* rect = slot ? slot->get<eng::RectSize>() : nullptr;
    return rect ? rect->size.x : m_parts.defaultSize;
}

std::vector<eng::Button*> WordTiles::lift(const eng::GameObject& row, const std::vector<eng::GameObject*>& strip) const {
    const float size = sizeFor(row);
    std::vector<eng::Button*> tiles(strip.size(), nullptr);
    for (std::size_t k = 0; k < strip.size(); ++k) {
        eng::Button* tile = make(size, 6, m_parts.over);
        tile->gameObject().setPosition(strip[k]->position());
        labelOf(tile->gameObject())->text = labelOf(*strip[k])->text;
        strip[k]->destroy();
        tiles[k] = tile;
    }
    return tiles;
}

void WordTiles::flash(const eng::GameObject& row, const std::vector<eng::GameObject*>& strip) const {
    const float size = sizeFor(row);
    for (std::size_t k = 0; k < row.childCount(); ++k) {
        eng::GameObject& tile = make(size, 6, m_parts.over)->gameObject();
        tile.setPosition(row.child(k)->position());
        if (k < strip.size()) labelOf(tile)->text = labelOf(*strip[k])->text;
        if (eng::Animator* animator = tile.get<eng::Animator>()) animator->setBool("exist", true);
        tile.destroy(1.0f);
    }
}

void WordTiles::restore(const eng::GameObject& row, const std::string& word) const {
    for (std::size_t j = 0; j < word.size() && j < row.childCount(); ++j) {
        eng::GameObject* slot = row.child(j);
        eng::Button* tile = make(0.0f, 5, slot);
        labelOf(tile->gameObject())->text = std::string(1, word[j]);
        tile->gameObject().setPosition(slot->position());
    }
}

// The next trace starts on an empty strip.
void WordTiles::shakeAway(eng::GameObject& stripParent, const std::vector<eng::GameObject*>& strip) {
    // Letters added this frame have not been laid out yet: place them first, to shake from there.
    if (eng::HorizontalLayout* layout = stripParent.get<eng::HorizontalLayout>()) layout->arrange();
    std::vector<std::pair<eng::GameObject*, eng::Vec3>> letters;
    for (eng::GameObject* letter : strip) {
        letter->setParent(stripParent.parent(), true);
        letters.emplace_back(letter, letter->position());
    }
    if (m_owner.runtime().reducedMotion()) {
        for (auto& [letter, home] : letters) letter->destroy();  // gone at once, unshaken
        return;
    }
    m_owner.startRoutine(shake(std::move(letters)));
}

eng::Routine WordTiles::shake(std::vector<std::pair<eng::GameObject*, eng::Vec3>> letters) {
    constexpr float kAmplitude = 28.0f, kSwings = 3.0f;
    const eng::Clock& clock = m_owner.runtime().clock();
    const double startTime = clock.timeSec;
    for (float t = 0.0f; t < kShakeSec; t = static_cast<float>(clock.timeSec - startTime)) {
        const float left = 1.0f - t / kShakeSec;
        const float dx = kAmplitude * left * std::sin(2.0f * std::numbers::pi_v<float> * kSwings * t / kShakeSec);
        for (auto& [letter, home] : letters) letter->setPosition(home + eng::Vec3{dx, 0.0f, 0.0f});
        co_await eng::nextFrame();
    }
    for (auto& [letter, home] : letters) letter->destroy();
}

eng::Routine WordTiles::glide(eng::Vec3 source, eng::Vec3 target, float overTime, eng::GameObject* letter) {
    if (m_owner.runtime().reducedMotion()) overTime = 0.0f;  // in its slot at once
    const eng::Clock& clock = m_owner.runtime().clock();
    const double startTime = clock.timeSec;
    while (clock.timeSec < startTime + overTime) {
        float fraction = static_cast<float>((clock.timeSec - startTime) / overTime);
        fraction = std::clamp(fraction, 0.0f, 1.0f);
        letter->setPosition(source + (target - source) * fraction);
        co_await eng::nextFrame();
    }
    letter->setPosition(target);
}
