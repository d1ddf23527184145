#include "Scripts/Shuffle.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

void Shuffle::start() {
    buttons = gameObject().getAllInChildren<eng::Button>();
    buttonPositions = gameObject().scene().findAllWithTag("buttonPos");
    if (buttons.size() != buttonPositions.size())
        runtime().platform().log.write("The wheel has " + std::to_string(buttons.size()) + " letters but " +
                                       std::to_string(buttonPositions.size()) + " letter places; only " +
                                       std::to_string(std::min(buttons.size(), buttonPositions.size())) + " will move");
    ShuffleButtons(buttonPositions);
}

void Shuffle::ShuffleButtons(std::vector<eng::GameObject*>& b) {
    eng::Random& random = runtime().random();
    const int n = static_cast<int>(b.size());
    for (int i = 0; i < n; ++i) {
        // The draw starts at i, so places already settled are not touched again. The upper end n
        // has to be excluded, as b[n] would lie past the list.
        const int r = random.range(i, n);
        std::swap(b[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(r)]);
    }
}

void Shuffle::mixButtons(eng::Button* b) {
    if (!b) return;
    if (!center || buttons.empty()) return;  // nothing to gather: the button stays as it was
    if (eng::AudioSource* sound = b->gameObject().get<eng::AudioSource>()) sound->play();
    if (runtime().reducedMotion()) {
        // In one step: each letter stands in its new place at once.
        const std::size_t n = std::min(buttons.size(), buttonPositions.size());
        for (std::size_t i = 0; i < n; ++i) buttons[i]->gameObject().setPosition(buttonPositions[i]->position());
        ShuffleButtons(buttonPositions);
        return;
    }
    b->setInteractable(false);
    // Every gather glide starts in this frame with the same length, so they all end together.
    gathering = static_cast<int>(buttons.size());
    const eng::Vec3 middle = center->position();
    for (eng::Button* letter : buttons) startRoutine(moveToX(&letter->gameObject(), middle, kGlideSec, b));
}

namespace {

// One glide of a button in a straight line, no easing. Each step adds the last frame's duration;
// the step that reaches the duration puts the button exactly on the target, and the next one ends.
class Glide {
public:
    Glide(const eng::Clock& clock, eng::GameObject* object, eng::Vec3 to, float durationSec)
        : m_clock(clock), m_object(object), m_from(object->position()), m_to(to), m_duration(durationSec) {}

    // For a 0.3 s glide at 0.125 s a frame, t is about 0.42, then 0.83, then held at 1 by the
    // clamp; the fourth call returns false.
    bool step() {
        if (m_elapsed >= m_duration) return false;
        m_elapsed += m_clock.deltaTimeSec;
        const float t = m_duration > 0.0f ? std::clamp(m_elapsed / m_duration, 0.0f, 1.0f) : 1.0f;
        m_object->setPosition(t >= 1.0f ? m_to : m_from + (m_to - m_from) * t);
        return true;
    }

private:
    const eng::Clock& m_clock;
    eng::GameObject* m_object;
    // Taken once at the start: reading the moving object's position on later steps would bend the
    // timing of the glide.
    eng::Vec3 m_from;
    eng::Vec3 m_to;
    float m_duration;
    float m_elapsed = 0.0f;
};

}  // namespace

eng::Routine Shuffle::moveToX(eng::GameObject* fromPosition, eng::Vec3 toPosition, float duration, eng::Button* b) {
    Glide glide(runtime().clock(), fromPosition, toPosition, duration);
    while (glide.step()) co_await eng::nextFrame();
    // Glides that end earlier just lower the count; the one that brings it to 0 sends all letters
    // out.
    if (--gathering == 0) spread(b);
}

eng::Routine Shuffle::moveToY(eng::GameObject* fromPosition, eng::Vec3 toPosition, float duration, eng::Button* b) {
    Glide glide(runtime().clock(), fromPosition, toPosition, duration);
    while (glide.step()) co_await eng::nextFrame();
    b->setInteractable(true);
    // Runs once per spread glide, so six letters draw the order six times. Targets were passed by
    // value, so a new order does not divert a glide.
    ShuffleButtons(buttonPositions);
}

void Shuffle::spread(eng::Button* b) {
    // The smaller count keeps both indexes in range; letters beyond it stay at the centre.
    const std::size_t n = std::min(buttons.size(), buttonPositions.size());
    // Without a spread glide nothing else would unblock the button.
    if (n == 0) b->setInteractable(true);
    for (std::size_t i = 0; i < n; ++i)
        startRoutine(moveToY(&buttons[i]->gameObject(), buttonPositions[i]->position(), kGlideSec, b));
}
