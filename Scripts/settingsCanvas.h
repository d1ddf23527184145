#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Script.h"

namespace eng {
class Text;
}  // namespace eng

/// The menu's settings card (it sits on the card's root, hidden until opened): the sound toggle (scene
/// content), the player's answer to the ads question, shown and changeable, the privacy policy and
/// our page in the app store. A changed answer is stored (settings key "adsConsent", 1 for ads that
/// suit the player, 0 for plain ones) and handed to the ads package at once. Below it, one button for
/// each of the player's choices of how the game moves, looks and is played (AccessChoices), named after
/// its settings key: a press steps it to its next value, stored and in force at once.
class settingsCanvas : public eng::Script {
public:
    eng::Text* consentText = nullptr;  // set by the scene: the line that shows the stored answer
    /// Set by the scene: each choice's settings key and its button's caption.
    std::vector<std::pair<std::string, eng::Text*>> choiceCaptions;

    void Open();
    void Close();
    /// Flips the stored answer to the ads question.
    void ChangeConsent();
    void Privacy();
    void MakerPage();
    /// Steps the choice stored under `key` to its next value.
    void Cycle(const std::string& key);

    /// The line the card shows for an answer.
    static std::string consentLine(int answer);

private:
    void showConsent();
    void showChoices();
};
