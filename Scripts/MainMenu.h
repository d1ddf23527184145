#pragma once
#include <string>
#include <vector>

#include "engine/platform/ShareSheet.h"
#include "engine/scene/Script.h"

namespace eng {
class Button;
class GameObject;
class Scrollbar;
class Text;
}  // namespace eng

/// The main menu (scene 0). It sits on the container of the level list: every active button beneath
/// it is a level button, and the button at index k opens level k + 1. Each start of the menu counts
/// the visit, may open the share, rating and consent prompts (in that order), numbers the buttons,
/// locks the levels above the highest open one, highlights that one and scrolls the list to it. With
/// no highest level stored yet, the first 60 levels are open and the menu leads to level 1.
/// It also answers the prompts' buttons and hands the share message to the messaging app.
///
/// What the scene gives each level button: a text label (the number), an animation that is off
/// until the menu turns it on (the highlight), an active child 1 whose image the scene leaves off
/// (the locked mark) and an active child 2 whose image the scene leaves off (the solved mark).
/// When the container carries a VirtualList, the buttons the list has not made yet are dressed as it
/// makes them (and again whenever it binds a button to another level); `buttons` holds nullptr for
/// a level whose button is not made now.
class MainMenu : public eng::Script {
    // Fields in the game's own order; scene references are public, run-time state private.
private:
    std::vector<eng::Button*> buttons;
    int whichLevel = 0;

public:
    eng::GameObject* GPDR = nullptr;
    eng::GameObject* shareCanvas = nullptr;

private:
    int firstTime = 0;
    int howMany = 0;
    int yesClicked = 0;
    bool isFocus = false;
    bool isProcessing = false;
    int rated = 0;

public:
    std::string packageName = "com.whatsapp";
    eng::GameObject* rateCanvas = nullptr;

private:
    float value = 0.0f;
    int startLevel = 0;  // the level the menu leads to: the highest open one, or 1 while none is stored
    std::vector<bool> solved;  // by scene index: the level was won and left through its Continue

public:
    eng::Scrollbar* content = nullptr;
    /// The share card's note, which says "Copied" once the message is on the clipboard.
    eng::Text* copiedNote = nullptr;
    /// The card that shows once the last level is won: every level is finished, and what comes next.
    eng::GameObject* allDone = nullptr;
    /// The line under the title, which says for a while which level opens a locked level tapped.
    eng::Text* note = nullptr;

    void start() override;
    void onApplicationFocus(bool hasFocus) override;

    /// Opens level i + 1 (scene i + 1); bound to level button i by the start sequence.
    void LoadLevel(int i);

    // Consent popup: both answers close it for good; the answer decides personalised ads.
    void gpdrYes();
    void gpdrNo();
    /// Closes the card shown after the last level; it shows again only once more levels are won.
    void allDoneOk();
    // Rating prompt.
    void rateYes();
    void rateNo();
    void Privacy();

    // Share prompt.
    void ShareText();
    void ShareN0();
    /// Whether the messaging app `packageName` is on the device; false where there is no Android.
    bool CheckIfAppInstalled();
    /// Hands the share message to the messaging app through the share chooser, then waits until
    /// the game has focus again.
    eng::Routine ShareTextInAnroid();

    /// The share message: two lines, an empty line and our store page.
    static std::string shareMessage();

    // Read-only views for the headless runner and tests.
    /// Index k is level k + 1's button, nullptr while the list has not made it.
    const std::vector<eng::Button*>& levelButtons() const { return buttons; }
    /// Whether level k + 1 is locked (shown with the mark and not reacting).
    bool levelLocked(int k) const;
    /// The highlighted level, the one Enter opens: 0 when no button is highlighted.
    int highlightedLevel() const;
    float scrollValue() const { return value; }
    bool sharing() const { return isProcessing; }
    /// What the line under the title says about a locked level just tapped; empty when nothing.
    const std::string& noteShown() const { return m_noteText; }
    /// What a tap on locked level `level` says: the level whose win opens it.
    static std::string lockedLevelNote(int level);

private:
    void dressButton(int k, eng::Button& button);
    void answerConsent(int answer);
    void shareWithoutAndroid();
    eng::Routine closeAfterCopied(eng::ShareResult result);
    void lockedTapped(int k);
    eng::Routine restoreNote(int generation);

    std::string m_noteText;
    std::string m_noteDefault;  // what the line said before a note took it
    int m_noteGeneration = 0;   // the newest note; an older one's wait ends without restoring
};
