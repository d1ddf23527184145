/*
 * Shows and flips the stored answer to the ads question. The card keeps no copy: its line is built
 * from the settings store at each opening and after each change.
 */
#include "Scripts/settingsCanvas.h"

#include "Scripts/BuildConfig.h"
#include "engine/Runtime.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

// Any value but 1 reads as no, which also covers a missing answer, read as 0.
std::string settingsCanvas::consentLine(int answer) {
    return answer == 1 ? "Ads that suit you: yes" : "Ads that suit you: no";
}

void settingsCanvas::showConsent() {
    if (consentText) consentText->text = consentLine(runtime().settings().getInt("adsConsent", 0));
}

void settingsCanvas::Open() {
    showConsent();
    gameObject().setActive(true);
}

void settingsCanvas::Close() { gameObject().setActive(false); }

void settingsCanvas::ChangeConsent() {
    // Only the stored answer changes: the ads service reads it as it starts, at the next launch.
    eng::SettingsStore& settings = runtime().settings();
    // 1 becomes 0, and everything else becomes 1.
    settings.setInt("adsConsent", settings.getInt("adsConsent", 0) == 1 ? 0 : 1);
    showConsent();
}

void settingsCanvas::Privacy() { runtime().openUrl(buildconfig::privacyPageUrl); }

void settingsCanvas::MakerPage() { runtime().openUrl(buildconfig::developerPageUrl); }
