#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Runtime;
}

namespace quillorn {

/// The card over the game as assistive technology sees it: its title and its buttons, each with the
/// words a screen reader says for it ("Done", "Less motion: Off", "Sound: On"). The web page mirrors
/// them as real buttons over the canvas; activating one presses the game's button of that name.
struct CardButton {
    std::string name;   // the game's object
    std::string label;  // what a screen reader says
    bool pressable = true;  // false while the card is still coming in (its buttons take no press yet)
    bool operator==(const CardButton&) const = default;
};
struct CardView {
    std::string card;   // the card's object ("settingsCanvas")
    std::string title;  // its heading, when it has one
    std::vector<CardButton> buttons;
    bool operator==(const CardView&) const = default;
};

/// The card showing over all others (the one Enter and Escape answer), or nothing when none shows.
std::optional<CardView> shownCard(eng::Runtime& runtime);
/// Presses the button NAME of the card showing, as a finger's press would; false when the card
/// showing has no such button or it takes no press now.
bool pressCardButton(eng::Runtime& runtime, std::string_view name);

}  // namespace quillorn
