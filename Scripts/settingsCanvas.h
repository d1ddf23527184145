#pragma once
#include <string>

#include "engine/scene/Script.h"

namespace eng {
class Text;
}  // namespace eng

/// The menu's settings card (it sits on the card's root, hidden until opened): the sound toggle (scene
/// content), the player's answer to the ads question, shown and changeable, the privacy policy and
/// our page in the app store. A changed answer is stored (settings key "adsConsent", 1 for ads that
/// suit the player, 0 for plain ones) and handed to the ads package at once.
class settingsCanvas : public eng::Script {
public:
    eng::Text* consentText = nullptr;  // set by the scene: the line that shows the stored answer

    void Open();
    void Close();
    /// Flips the stored answer to the ads question.
    void ChangeConsent();
    void Privacy();
    void MakerPage();

    /// The line the card shows for an answer.
    static std::string consentLine(int answer);

private:
    void showConsent();
};
