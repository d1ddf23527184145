#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Runtime;
class SettingsStore;
}  // namespace eng

/// The player's choices of how the game is seen, heard and played, each kept in the settings store
/// under its own key and read where it matters each time, so a change on the settings card (or a
/// runner's `set`) applies at once.
class AccessChoices {
public:
    struct Choice {
        std::string_view key;               // the settings key, and the name of its settings card button
        const char* label;                  // its line on the settings card
        std::vector<std::string> captions;  // the button's caption for each stored value 0, 1, …
        int fallback = 0;                   // the value while none is stored
    };
    /// The choices the settings card shows, in its order.
    static const std::vector<Choice>& all();
    static const Choice* find(std::string_view key);

    /// The stored value of `choice` in its range; the device's wish for less motion is the motion
    /// choice's default.
    static int value(eng::Runtime& runtime, const Choice& choice);
    /// Steps `key` to its next value (after the last, the first) and stores it; returns the new value.
    static int cycle(eng::Runtime& runtime, std::string_view key);

    /// Less motion: nothing flies, shakes or breathes, cards appear whole at once.
    static bool reduceMotion(eng::Runtime& runtime);
    /// Letters spelled by tapping them, one tap a letter (TapSpeller).
    static bool tapToSpell(eng::Runtime& runtime);
    /// Colours of high contrast, the frame drawn through scenes/ContrastPalette.
    static bool highContrast(eng::Runtime& runtime);
    /// A short buzz of the device for a found word and a wrong one, where it has a motor (on at first).
    static bool haptics(eng::Runtime& runtime);
    /// How much larger labels are drawn: 1 (normal), 1.25 (large) or 1.5 (larger), each kept inside its box.
    static float textScale(eng::Runtime& runtime);
};
