#include "Scripts/AccessChoices.h"

#include <algorithm>

#include "Scripts/SettingsKeys.h"
#include "engine/Runtime.h"
#include "engine/io/SettingsStore.h"

namespace {

const std::vector<std::string> kOnOff{"Off", "On"};

}  // namespace

const std::vector<AccessChoices::Choice>& AccessChoices::all() {
    static const std::vector<Choice> choices{
        {keys::kReduceMotion, "Less motion", kOnOff, 0},
        {keys::kTapToSpell, "Spell by taps", kOnOff, 0},
        {keys::kHighContrast, "High contrast", kOnOff, 0},
        {keys::kTextSize, "Text size", {"Normal", "Large", "Larger"}, 0},
        {keys::kHaptics, "Vibration", kOnOff, 1},
    };
    return choices;
}

const AccessChoices::Choice* AccessChoices::find(std::string_view key) {
    for (const Choice& c : all())
        if (key == c.key) return &c;
    return nullptr;
}

int AccessChoices::value(eng::Runtime& runtime, const Choice& choice) {
    int fallback = choice.fallback;
    if (choice.key == keys::kReduceMotion && runtime.platform().prefersReducedMotion) fallback = 1;
    const int stored = runtime.settings().getInt(choice.key, fallback);
    const int last = static_cast<int>(choice.captions.size()) - 1;
    return stored < 0 || stored > last ? fallback : stored;
}

int AccessChoices::cycle(eng::Runtime& runtime, std::string_view key) {
    const Choice* choice = find(key);
    if (!choice) return 0;
    const int next = (value(runtime, *choice) + 1) % static_cast<int>(choice->captions.size());
    runtime.settings().setInt(choice->key, next);
    return next;
}

namespace {

int valueOf(eng::Runtime& runtime, std::string_view key) {
    const AccessChoices::Choice* choice = AccessChoices::find(key);
    return choice ? AccessChoices::value(runtime, *choice) : 0;
}

}  // namespace

bool AccessChoices::reduceMotion(eng::Runtime& runtime) { return valueOf(runtime, keys::kReduceMotion) == 1; }
bool AccessChoices::tapToSpell(eng::Runtime& runtime) { return valueOf(runtime, keys::kTapToSpell) == 1; }
bool AccessChoices::highContrast(eng::Runtime& runtime) { return valueOf(runtime, keys::kHighContrast) == 1; }
bool AccessChoices::haptics(eng::Runtime& runtime) { return valueOf(runtime, keys::kHaptics) == 1; }
float AccessChoices::textScale(eng::Runtime& runtime) {
    constexpr float kScales[] = {1.0f, 1.25f, 1.5f};
    return kScales[std::clamp(valueOf(runtime, keys::kTextSize), 0, 2)];
}
