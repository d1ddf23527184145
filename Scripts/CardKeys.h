#pragma once

namespace eng {
class Button;
class Scene;
}  // namespace eng

/// The keys of the game's cards: for each card, the button Enter presses (its main one: Continue,
/// Done, Close, Rate, Share) and the one Escape presses (its "not now" or close). The consent card
/// has neither: Enter never answers it, and nothing under it takes the key either.
class CardKeys {
public:
    struct Card {
        const char* root;    // the card's object while it shows
        const char* enter;   // nullptr: Enter does nothing while it shows
        const char* escape;  // nullptr: Escape goes on as it would with no card
    };
    /// The card showing over all others in `scene`, or nullptr when none of the table shows.
    static const Card* topmost(eng::Scene& scene);
    /// The button Enter would press now, when it shows; nullptr when none.
    static eng::Button* enterButton(eng::Scene& scene);
};
