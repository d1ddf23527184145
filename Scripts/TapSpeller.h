#pragma once
#include "engine/scene/Script.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

class LettersBoard;

/// Spelling by taps, for a player who cannot trace (settings key "tapToSpell"): the wheel's presses go
/// through this script, which hands them to the board as they come while the choice is off. While it is
/// on, a tap on a wheel letter adds it to the strip with its tone, a tap on the last letter added takes
/// it back, and the word is checked by the "submitWord" button beside the strip or a tap on the strip
/// ("stripTap"); both show only while letters wait there. A press that goes on into other letters is a
/// trace as ever and is checked when it lifts.
class TapSpeller : public eng::Script {
public:
    LettersBoard* board = nullptr;
    eng::GameObject* submit = nullptr;    // "submitWord"
    eng::GameObject* stripTap = nullptr;  // "stripTap", over the strip

    void update(float dtSec) override;

    // --- bound to each wheel button's pointer handlers ---
    void pressed(eng::Button* b);
    void entered(eng::Button* b);
    void released(eng::Button* b);
    /// Checks the word the strip spells (the submit button, a tap on the strip).
    void submitWord();

    bool on() const;

private:
    void showControls();

    bool m_traced = false;    // this press went on into other letters
    bool m_pressing = false;  // a press on a wheel letter is down
};
