#include "Scripts/inCanvas.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "Scripts/SceneList.h"
#include "Scripts/SettingsKeys.h"
#include "engine/Runtime.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The label names the level just won, the scene's own number: the stored highest open level can be
// far ahead of it when an older level is replayed.
void inCanvas::start() {
    eng::Runtime& rt = runtime();
    whihcLevel = rt.settings().getInt(keys::kWhichLevel, 1);
    const std::optional<int> level = scenelist::activeLevel(rt.scenes());
    if (text && level) text->text = "Level " + std::to_string(*level) + " completed!";
    if (nextCaption && !scenelist::nextLevel(rt.scenes())) nextCaption->text = "Finish";
}

// Through the same steps as the board's Continue; only the scene loaded differs. There is no level
// after the last one: the menu takes the player from there.
void inCanvas::nextLevel() {
    eng::SceneManager& scenes = runtime().scenes();
    if (leaving) leaving();
    if (const std::optional<int> next = scenelist::nextLevel(scenes))
        scenelist::loadLevel(scenes, *next);
    else
        scenes.loadScene(scenelist::kMenuName);
}

void inCanvas::showStats(int coins, int words) {
    if (coinsWon) coinsWon->text = std::to_string(coins) + (coins == 1 ? " coin earned" : " coins earned");
    if (wordsWon) wordsWon->text = std::to_string(words) + (words == 1 ? " word found" : " words found");
}

void inCanvas::cue(bool landed) {
    for (eng::Animator* animator : gameObject().getAllInChildren<eng::Animator>(true)) animator->setBool("landed", landed);
}

eng::Routine inCanvas::comeInAfter(float sec) {
    co_await eng::seconds(sec);
    cue(true);
    celebrate();
}

void inCanvas::celebrate() {
    if (!starBurst || burst.empty() || m_bursting || runtime().reducedMotion()) return;
    startRoutine(Burst());
}

// The stars leave the badge in a ring, slow down as they go and fade out, then hide again.
eng::Routine inCanvas::Burst() {
    m_bursting = true;
    const eng::Clock& clock = runtime().clock();
    const double startTime = clock.timeSec;
    for (eng::GameObject* star : burst) star->setActive(true);
    for (float t = 0.0f; t < kBurstSec; t = static_cast<float>(clock.timeSec - startTime)) {
        const float phase = t / kBurstSec;
        const float out = 1.0f - (1.0f - phase) * (1.0f - phase);
        for (std::size_t i = 0; i < burst.size(); ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(burst.size());
            const float reach = kBurstReach * (i % 2 ? 0.75f : 1.0f) * out;
            burst[i]->setLocalPosition(burstFrom + eng::Vec3{reach * std::cos(angle), reach * std::sin(angle), 0.0f});
            if (eng::Image* image = burst[i]->get<eng::Image>()) image->tint = image->tint.withAlpha(1.0f - phase);
        }
        co_await eng::nextFrame();
    }
    for (eng::GameObject* star : burst) star->setActive(false);
    m_bursting = false;
}
