#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Script.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

/// One tip about one of the level's buttons: a card with a line of text in the free band between the
/// word rows and the wheel, and an arrow from it down to the button. It shows once for good: showing it
/// stores its key in the settings store. The script sits on the tip's root, named after that key
/// ("tipBulb", "tipShuffle", "tipVideo"), which covers the whole screen while it shows: the first
/// press anywhere takes the tip away and reaches nothing beneath it.
class TipCard : public eng::Script {
public:
    eng::Button* target = nullptr;   // the button the tip is about
    eng::GameObject* card = nullptr;  // the card, with its text, and the arrow under it
    eng::GameObject* arrow = nullptr;
    float bandY = 0.0f;               // the middle of the free band, layout units

    static constexpr float kMargin = 20.0f;     // from the screen's edges
    static constexpr float kArrowGap = 6.0f;    // between the arrow's point and the button
    static constexpr float kArrowWidth = 56.0f;

    /// The settings key that remembers the tip: its object's name.
    const std::string& key() const;
    /// Shown before, in this run or an earlier one.
    bool seen() const;
    bool showing() const;
    /// A finger could press the button now: nothing lies over it.
    bool targetReachable() const;
    /// Places the card over the band as near above the button as the screen allows, and shows it;
    /// with reduced motion it is there at once, else it comes in.
    void show(bool reduceMotion);
    /// Bound to the root's press and click.
    void dismiss();
};
