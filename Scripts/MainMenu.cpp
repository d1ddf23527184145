#include "Scripts/MainMenu.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <string>

#include "Scripts/AndroidShare.h"
#include "Scripts/BuildConfig.h"
#include "Scripts/MenuSlots.h"
#include "Scripts/ProgressFile.h"
#include "Scripts/SceneList.h"
#include "Scripts/SettingsKeys.h"
#include "engine/Runtime.h"
#include "engine/ads/Ads.h"
#include "engine/android/AndroidBridge.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/ShareSheet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualList.h"

namespace {

// Menu starts that offer the share prompt, and highest open levels that ask for a rating.
constexpr std::array kShareStarts = {15, 25, 45, 65};
constexpr std::array kRatingLevels = {12, 19, 26, 32, 40, 55};
// Open levels when nothing is stored yet: the menu's own default, not the level scenes' 1.
constexpr int kMenuDefaultLevel = 60;
constexpr float kCopiedNoteSec = 1.2f;  // the share card's "Copied" shows this long, then the card closes
constexpr double kCopyWaitSec = 5.0;    // the longest the card waits for the clipboard's answer
constexpr float kLockedNoteSec = 2.5f;  // what opens a locked level stays under the title this long
constexpr eng::Color kLockedLabel{190.0f / 255.0f, 190.0f / 255.0f, 190.0f / 255.0f, 1.0f};

template <std::size_t N>
bool oneOf(const std::array<int, N>& set, int value) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

void show(eng::GameObject* popup, bool shown) {
    if (popup) popup->setActive(shown);
}

eng::Animator* animationOf(eng::Button& button) { return button.gameObject().get<eng::Animator>(); }
eng::Text* numberOf(eng::Button& button) { return button.gameObject().getInChildren<eng::Text>(); }

// The float as the log shows it: the shortest general form ("1", "0.6", "0.171429").
std::string floatText(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

void MainMenu::start() {
    eng::SettingsStore& settings = runtime().settings();

    if (settings.has(keys::kHowMany)) howMany = settings.getInt(keys::kHowMany);
    rated = settings.getInt(keys::kRated, 0);
    if (howMany < INT_MAX) ++howMany;
    settings.setInt(keys::kHowMany, howMany);
    yesClicked = settings.getInt(keys::kYesClicked, 0);
    if (oneOf(kShareStarts, howMany) && yesClicked == 0) show(shareCanvas, true);

    if (settings.has(keys::kWhichLevel)) {
        whichLevel = settings.getInt(keys::kWhichLevel);
        if (oneOf(kRatingLevels, whichLevel) && rated == 0) show(rateCanvas, true);
        startLevel = whichLevel;
    } else {
        // A new player finds the first levels open and is led to level 1, not to the last one open.
        whichLevel = kMenuDefaultLevel;
        startLevel = 1;
    }

    // The list may make only the buttons near its window: the others are dressed when it makes them.
    eng::VirtualList* list = gameObject().get<eng::VirtualList>();
    if (list) {
        buttons.assign(static_cast<std::size_t>(std::max(0, list->count)), nullptr);
        for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
            eng::GameObject* made = gameObject().child(i);
            const int k = list->indexOf(*made);
            if (k >= 0 && k < list->count && made->activeInHierarchy()) buttons[static_cast<std::size_t>(k)] = made->get<eng::Button>();
        }
    } else {
        buttons = gameObject().getAllInChildren<eng::Button>();
    }
    const int count = static_cast<int>(buttons.size());

    // A damaged store can hold a level below 1; the levels open to a new player stay open then.
    if (whichLevel < 1)
        runtime().platform().log.write("The stored highest open level " + std::to_string(whichLevel) + " is below 1");
    // A level won before carries the solved mark; its progress file tells.
    solved = progress::levelsWonAndContinued(runtime(), count + 1);
    for (int k = 0; k < count; ++k)
        if (eng::Button* button = buttons[static_cast<std::size_t>(k)]) dressButton(k, *button);
    if (list) {
        list->addListener(
            [this](int k, eng::GameObject* made) {
                if (k < 0 || k >= static_cast<int>(buttons.size())) return;
                eng::Button* button = made ? made->get<eng::Button>() : nullptr;
                buttons[static_cast<std::size_t>(k)] = button;
                if (button) dressButton(k, *button);
            },
            this);
        // The highlighted button is made even while the list stands far from it.
        if (highlightedLevel() > 0) list->realise(highlightedLevel() - 1);
    }

    // Past the last level every level is won: the card says so once, and again only after more
    // levels came and were won too ("allDone" keeps the number of levels finished when it closed).
    if (count > 0 && startLevel > count && settings.getInt(keys::kAllDone, 0) < count) show(allDone, true);

    if (settings.has(keys::kFirstTime)) firstTime = settings.getInt(keys::kFirstTime);
    if (firstTime == 0) show(GPDR, true);

    value = count > 0 ? static_cast<float>(startLevel) / static_cast<float>(count) : 0.0f;
    runtime().platform().log.write(floatText(value));
    if (content) content->setValue(value);
}

void MainMenu::dressButton(int k, eng::Button& button) {
    // Only the highest open level animates; after the last level the stored value names no button.
    if (eng::Animator* animation = animationOf(button)) animation->setEnabled(k == highlightedLevel() - 1);
    const int closureIndex = k;
    button.addClickListener([this, closureIndex] { LoadLevel(closureIndex); }, this);
    eng::Text* number = numberOf(button);
    if (number) number->text = std::to_string(k + 1);
    button.onPointerUp = nullptr;
    if (levelLocked(k)) {
        if (eng::GameObject* mark = childAt(button.gameObject(), menuslots::kLevelLock))
            if (eng::Image* lockImage = mark->get<eng::Image>()) lockImage->setEnabled(true);
        if (number) number->color = kLockedLabel;
        button.setInteractable(false);
        // A locked level does not open, but a tap on it is answered (a drag of the list is no tap:
        // it takes the press away before the release).
        button.onPointerUp = [this, closureIndex] { lockedTapped(closureIndex); };
    }
    if (eng::GameObject* mark = childAt(button.gameObject(), menuslots::kLevelSolved))
        if (eng::Image* star = mark->get<eng::Image>())
            star->setEnabled(static_cast<std::size_t>(k + 1) < solved.size() && solved[static_cast<std::size_t>(k + 1)]);
}

bool MainMenu::levelLocked(int k) const {
    // Levels open to a new player stay open once a level is won: the lock starts past the default.
    return k >= std::max(whichLevel, kMenuDefaultLevel) && k < static_cast<int>(buttons.size());
}

int MainMenu::highlightedLevel() const {
    return startLevel >= 1 && startLevel <= static_cast<int>(buttons.size()) ? startLevel : 0;
}

std::string MainMenu::lockedLevelNote(int level) {
    return "Solve level " + std::to_string(level - 1) + " to open level " + std::to_string(level);
}

void MainMenu::lockedTapped(int k) {
    if (!note) return;
    if (m_noteText.empty()) m_noteDefault = note->text;
    m_noteText = lockedLevelNote(k + 1);
    note->text = m_noteText;
    startRoutine(restoreNote(++m_noteGeneration));
}

eng::Routine MainMenu::restoreNote(int generation) {
    co_await eng::seconds(kLockedNoteSec);
    if (generation != m_noteGeneration || !note) co_return;
    note->text = m_noteDefault;
    m_noteText.clear();
}

void MainMenu::allDoneOk() {
    show(allDone, false);
    runtime().settings().setInt(keys::kAllDone, static_cast<int>(buttons.size()));
}

void MainMenu::onApplicationFocus(bool hasFocus) { isFocus = hasFocus; }

// The button at list index i opens level i + 1.
void MainMenu::LoadLevel(int i) { scenelist::loadLevel(runtime().scenes(), i + 1); }

void MainMenu::answerConsent(int answer) {
    show(GPDR, false);
    eng::SettingsStore& settings = runtime().settings();
    settings.setInt(keys::kFirstTime, 1);
    // Kept so that ads stay non-personalised for a player who said no, now and at every launch.
    settings.setInt(keys::kAdsConsent, answer);
    if (eng::AdsPackage* ads = runtime().platform().ads) ads->setPersonalisedAds(answer == 1);
}

void MainMenu::gpdrYes() { answerConsent(1); }
void MainMenu::gpdrNo() { answerConsent(0); }

void MainMenu::rateYes() {
    eng::Runtime& rt = runtime();
    rt.openUrl(buildconfig::developerPageUrl);
    show(rateCanvas, false);
    rt.settings().setInt(keys::kRated, 1);
}

void MainMenu::rateNo() {
    show(rateCanvas, false);
    runtime().settings().setInt(keys::kRated, 0);
}

void MainMenu::Privacy() { runtime().openUrl(buildconfig::privacyPageUrl); }

void MainMenu::ShareN0() { show(shareCanvas, false); }

void MainMenu::ShareText() {
    runtime().settings().setInt(keys::kYesClicked, 1);
    if (!runtime().platform().android) {
        shareWithoutAndroid();
        return;
    }
    show(shareCanvas, false);
    if (isProcessing) return;
    if (CheckIfAppInstalled()) startRoutine(ShareTextInAnroid());
}

void MainMenu::shareWithoutAndroid() {
    // No Android here: the device's own share sheet (a browser's, or the clipboard) takes the message.
    const eng::ShareResult result = runtime().share({"Quillorn", shareMessage(), "Share your high score"});
    const bool clipboard = result == eng::ShareResult::Copied || result == eng::ShareResult::Copying ||
                           result == eng::ShareResult::CopyFailed;
    if (!clipboard || !copiedNote) {
        show(shareCanvas, false);
        return;
    }
    // The clipboard takes it without a sign of its own: once it has answered, the card says how it
    // went for a moment, then closes.
    startRoutine(closeAfterCopied(result));
}

eng::Routine MainMenu::closeAfterCopied(eng::ShareResult result) {
    // A clipboard that never answers (a permission never given) counts as a failed copy.
    const double giveUpAt = runtime().clock().timeSec + kCopyWaitSec;
    while (result == eng::ShareResult::Copying && runtime().clock().timeSec < giveUpAt) {
        co_await eng::nextFrame();
        result = runtime().shareOutcome();
    }
    if (copiedNote) copiedNote->text = result == eng::ShareResult::Copied ? "Copied" : "Could not copy the message";
    co_await eng::seconds(kCopiedNoteSec);
    if (copiedNote) copiedNote->text.clear();
    show(shareCanvas, false);
}

std::string MainMenu::shareMessage() {
    return "How many words can you find from the word MARKET Download the game. \nPlay store!\n\n" +
           std::string(buildconfig::developerPageUrl);
}

bool MainMenu::CheckIfAppInstalled() {
    eng::AndroidBridge* android = runtime().platform().android;
    if (!android) return false;  // no Android here: nothing to share to
    return androidshare::installed(*android, packageName, runtime().platform().log);
}

eng::Routine MainMenu::ShareTextInAnroid() {
    isProcessing = true;
    if (eng::AndroidBridge* android = runtime().platform().android)
        androidshare::send(*android, shareMessage(), packageName, "Share your high score", runtime().platform().log);
    // The messaging app takes the screen, and with it the focus; we are done when it comes back.
    co_await eng::until([this] { return isFocus; });
    isProcessing = false;
}
