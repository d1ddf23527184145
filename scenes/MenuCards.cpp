#include "scenes/MenuCards.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Scripts/AccessChoices.h"
#include "Scripts/MainMenu.h"
#include "Scripts/settingsCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/SoundToggle.h"
#include "scenes/TallScreen.h"
#include "scenes/Theme.h"

namespace menucards {

namespace {

using eng::GameObject;
using eng::Scene;
namespace color = theme::color;

constexpr float kCenterX = theme::kScreenW / 2;
constexpr float kCenterY = theme::kScreenH / 2;

// A modal popup: a shade that takes every press outside the card, the card, a title and text lines.
GameObject& popup(Scene& scene, std::string name, int sortingOrder, float cardHeight, std::string title,
                  std::initializer_list<std::string> lines) {
    GameObject& root = eng::widgets::object(scene, nullptr, std::move(name), {kCenterX, kCenterY, 0.0f});
    eng::widgets::layer(root, sortingOrder);
    tallscreen::follow(root, 0.5f);
    eng::widgets::blocker(scene, &root, theme::shade());
    GameObject& card = eng::widgets::image(
        scene, &root,
        {.name = "card", .at = {kCenterX, kCenterY, 0.0f}, .size = {900.0f, cardHeight}, .sprite = &theme::panel()});
    card.get<eng::Image>()->raycastTarget = true;
    card.add<eng::Animator>().addClip({"", 0.35f, false, eng::Animator::Effect::Enter, {}});
    const float top = kCenterY - cardHeight / 2;
    eng::widgets::label(scene, &card,
                        {.name = "title",
                         .at = {kCenterX, top + 110.0f, 0.0f},
                         .text = std::move(title),
                         .fontSize = 72.0f,
                         .color = color::ink});
    float y = top + 220.0f;
    for (const std::string& line : lines) {
        eng::widgets::label(scene, &card,
                            {.name = "text",
                             .at = {kCenterX, y, 0.0f},
                             .text = line,
                             .fontSize = 46.0f,
                             .color = color::ink,
                             .size = {840.0f, 64.0f}});
        y += 64.0f;
    }
    root.setActive(false);
    return card;
}

enum class Weight { YesFirst, Equal };

// Two answer buttons side by side near the bottom of a card: the first one stands out, or, for a
// question where neither answer is the one we hope for, both look the same.
void answers(Scene& scene, GameObject& card, float cardHeight, const char* yesName, const char* yesText, std::function<void()> yes,
             const char* noName, const char* noText, std::function<void()> no, Weight weight = Weight::YesFirst) {
    const float y = kCenterY + cardHeight / 2 - 120.0f;
    eng::widgets::button(scene, &card,
                         {.name = yesName,
                          .at = {kCenterX - 210.0f, y, 0.0f},
                          .size = {380.0f, 130.0f},
                          .sprite = &theme::button(),
                          .caption = yesText,
                          .onClick = std::move(yes)});
    if (weight == Weight::Equal)
        eng::widgets::button(scene, &card,
                             {.name = noName,
                              .at = {kCenterX + 210.0f, y, 0.0f},
                              .size = {380.0f, 130.0f},
                              .sprite = &theme::button(),
                              .caption = noText,
                              .onClick = std::move(no)});
    else
        eng::widgets::button(scene, &card,
                             {.name = noName,
                              .at = {kCenterX + 210.0f, y, 0.0f},
                              .size = {380.0f, 130.0f},
                              .sprite = &theme::buttonLight(),
                              .caption = noText,
                              .onClick = std::move(no),
                              .captionColor = color::ink});
}

}  // namespace

// The settings card: sound, the ads question's answer, the privacy policy and our store page.
void buildSettings(Scene& scene, GameObject& header) {
    // One row for each of the player's choices, under the ads answer, a finger's press apart; the rows
    // below move down by what the choices take past the room the ads answer leaves.
    constexpr float kChoiceRowH = 140.0f;
    constexpr float kRoomBelowConsent = 110.0f;
    const std::vector<AccessChoices::Choice>& choices = AccessChoices::all();
    const float choicesH = std::max(0.0f, kChoiceRowH * static_cast<float>(choices.size()) - kRoomBelowConsent);
    const float kSettingsH = 1240.0f + choicesH;
    GameObject& card = popup(scene, "settingsCanvas", 15, kSettingsH, "Settings", {});
    GameObject& root = *card.parent();
    settingsCanvas& settings = root.add<settingsCanvas>();
    const float top = kCenterY - kSettingsH / 2;
    eng::widgets::label(scene, &card,
                        {.name = "soundLabel",
                         .at = {kCenterX - 150.0f, top + 260.0f, 0.0f},
                         .text = "Sound",
                         .fontSize = 52.0f,
                         .color = color::ink,
                         .size = {500.0f, 100.0f}});
    addSoundToggle(scene, &card, {kCenterX + 260.0f, top + 260.0f, 0.0f});
    // The answer and its Change button share a row inside the card's margin, side by side.
    settings.consentText = &eng::widgets::label(scene, &card,
                                                {.name = "consent",
                                                 .at = {kCenterX - 140.0f, top + 430.0f, 0.0f},
                                                 .fontSize = 46.0f,
                                                 .color = color::ink,
                                                 .size = {520.0f, 90.0f}});
    eng::widgets::button(scene, &card,
                         {.name = "ChangeConsent",
                          .at = {kCenterX + 250.0f, top + 430.0f, 0.0f},
                          .size = {230.0f, 100.0f},
                          .sprite = &theme::buttonLight(),
                          .caption = "Change",
                          .onClick = [&settings] { settings.ChangeConsent(); },
                          .captionColor = color::accentDark,
                          .fontSize = 42.0f});
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const AccessChoices::Choice& choice = choices[i];
        const float y = top + 570.0f + kChoiceRowH * static_cast<float>(i);
        eng::widgets::label(scene, &card,
                            {.name = std::string(choice.key) + "Label",
                             .at = {kCenterX - 150.0f, y, 0.0f},
                             .text = choice.label,
                             .fontSize = 46.0f,
                             .color = color::ink,
                             .size = {500.0f, 90.0f}});
        eng::Button& toggle = eng::widgets::button(scene, &card,
                                                  {.name = std::string(choice.key),
                                                   .at = {kCenterX + 250.0f, y, 0.0f},
                                                   .size = {230.0f, 100.0f},
                                                   .sprite = &theme::buttonLight(),
                                                   .caption = choice.captions[0],
                                                   .onClick = [&settings, key = std::string(choice.key)] { settings.Cycle(key); },
                                                   .captionColor = color::accentDark,
                                                   .fontSize = 42.0f});
        settings.choiceCaptions.emplace_back(std::string(choice.key), toggle.gameObject().getInChildren<eng::Text>(true));
    }
    eng::widgets::button(scene, &card,
                         {.name = "settingsPrivacy",
                          .at = {kCenterX, top + 680.0f + choicesH, 0.0f},
                          .size = {600.0f, 110.0f},
                          .sprite = &theme::buttonLight(),
                          .caption = "Privacy policy",
                          .onClick = [&settings] { settings.Privacy(); },
                          .captionColor = color::accentDark,
                          .fontSize = 46.0f});
    eng::widgets::button(scene, &card,
                         {.name = "MakerPage",
                          .at = {kCenterX, top + 830.0f + choicesH, 0.0f},
                          .size = {600.0f, 110.0f},
                          .sprite = &theme::buttonLight(),
                          .caption = "More from us",
                          .onClick = [&settings] { settings.MakerPage(); },
                          .captionColor = color::accentDark,
                          .fontSize = 46.0f});
    eng::widgets::button(scene, &card,
                         {.name = "settingsDone",
                          .at = {kCenterX, top + kSettingsH - 120.0f, 0.0f},
                          .size = {380.0f, 130.0f},
                          .sprite = &theme::button(),
                          .caption = "Done",
                          .onClick = [&settings] { settings.Close(); }});
    eng::widgets::button(scene, &header,
                         {.name = "settingsButton",
                          .at = {980.0f, 130.0f, 0.0f},
                          .size = {120.0f, 120.0f},
                          .sprite = &theme::settingsIcon(),
                          .onClick = [&settings] { settings.Open(); }});
}

void buildPopups(Scene& scene, MainMenu& menu, int levelCount) {
    // Stacking when several open in one start: the consent question on top, then rating, then share.
    constexpr float kShareH = 640.0f;
    GameObject& share = popup(scene, "shareCanvas", 10, kShareH, "Share Quillorn",
                              {"Challenge a friend:", "how many words can they find?"});
    answers(scene, share, kShareH, "ShareText", "Share", [&menu] { menu.ShareText(); }, "ShareN0", "No thanks",
            [&menu] { menu.ShareN0(); });
    menu.shareCanvas = share.parent();
    menu.copiedNote = &eng::widgets::label(scene, &share,
                                           {.name = "copied",
                                            .at = {kCenterX, kCenterY + 40.0f, 0.0f},
                                            .fontSize = 46.0f,
                                            .color = color::good,
                                            .size = {600.0f, 64.0f}});

    constexpr float kRateH = 640.0f;
    GameObject& rate = popup(scene, "rateCanvas", 20, kRateH, "Enjoying Quillorn?", {"Tell us what you think:", "rate it on the store."});
    answers(scene, rate, kRateH, "rateYes", "Rate", [&menu] { menu.rateYes(); }, "rateNo", "Later", [&menu] { menu.rateNo(); });
    menu.rateCanvas = rate.parent();

    constexpr float kConsentH = 820.0f;
    GameObject& consent = popup(scene, "GPDR", 30, kConsentH, "Your privacy",
                                {"Quillorn is free thanks to ads.", "May we use your data to show", "ads that suit you better?",
                                 "You can say no and still play."});
    eng::widgets::button(scene, &consent,
                         {.name = "Privacy",
                          .at = {kCenterX, kCenterY + 160.0f, 0.0f},
                          .size = {420.0f, 90.0f},
                          .sprite = &theme::buttonLight(),
                          .caption = "Privacy policy",
                          .onClick = [&menu] { menu.Privacy(); },
                          .captionColor = color::accentDark,
                          .fontSize = 44.0f});
    answers(scene, consent, kConsentH, "gpdrYes", "Yes", [&menu] { menu.gpdrYes(); }, "gpdrNo", "No", [&menu] { menu.gpdrNo(); },
            Weight::Equal);
    menu.GPDR = consent.parent();

    // After the last level: it is all done, and what there is to do now.
    constexpr float kAllDoneH = 700.0f;
    GameObject& done = popup(scene, "allDone", 25, kAllDoneH, "Every level solved!",
                             {"You have finished all " + std::to_string(levelCount) + " levels.", "Any of them is open to play",
                              "again, and a new daily puzzle", "waits every day."});
    eng::widgets::button(scene, &done,
                         {.name = "allDoneOk",
                          .at = {kCenterX, kCenterY + kAllDoneH / 2 - 120.0f, 0.0f},
                          .size = {460.0f, 130.0f},
                          .sprite = &theme::button(),
                          .caption = "Keep playing",
                          .onClick = [&menu] { menu.allDoneOk(); }});
    menu.allDone = done.parent();
}

}  // namespace menucards
