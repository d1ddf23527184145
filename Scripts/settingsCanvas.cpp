#include "Scripts/settingsCanvas.h"

#include "Scripts/AccessChoices.h"
#include "Scripts/BuildConfig.h"
#include "Scripts/SettingsKeys.h"
#include "engine/Runtime.h"
#include "engine/ads/Ads.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

// Any value but 1 reads as no, which also covers a missing answer, read as 0.
std::string settingsCanvas::consentLine(int answer) {
    return answer == 1 ? "Ads that suit you: yes" : "Ads that suit you: no";
}

void settingsCanvas::showConsent() {
    if (consentText) consentText->text = consentLine(runtime().settings().getInt(keys::kAdsConsent, 0));
}

void settingsCanvas::showChoices() {
    for (auto& [key, caption] : choiceCaptions)
        if (const AccessChoices::Choice* choice = AccessChoices::find(key); choice && caption)
            caption->text = choice->captions[static_cast<std::size_t>(AccessChoices::value(runtime(), *choice))];
}

void settingsCanvas::Cycle(const std::string& key) {
    AccessChoices::cycle(runtime(), key);
    showChoices();
}

void settingsCanvas::Open() {
    showConsent();
    showChoices();
    gameObject().setActive(true);
}

void settingsCanvas::Close() { gameObject().setActive(false); }

void settingsCanvas::ChangeConsent() {
    // The ads package hears the new answer at once: a "no" ends personalised ads now, not at the next
    // launch; the stored answer is what it hears as the game starts.
    eng::SettingsStore& settings = runtime().settings();
    const int answer = settings.getInt(keys::kAdsConsent, 0) == 1 ? 0 : 1;
    settings.setInt(keys::kAdsConsent, answer);
    if (eng::AdsPackage* ads = runtime().platform().ads) ads->setPersonalisedAds(answer == 1);
    showConsent();
}

void settingsCanvas::Privacy() { runtime().openUrl(buildconfig::privacyPageUrl); }

void settingsCanvas::MakerPage() { runtime().openUrl(buildconfig::developerPageUrl); }
