#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Scripts/Ads/MobileAdsService.h"
#include "Scripts/BoardTrace.h"
#include "Scripts/BoardVariants.h"
#include "Scripts/CoinPurse.h"
#include "Scripts/FoundWords.h"
#include "Scripts/WordTiles.h"
#include "Scripts/HintFlow.h"
#include "Scripts/ProgressFile.h"
#include "engine/core/Math.h"
#include "engine/scene/Script.h"

class BonusWords;
class PickRow;

namespace eng {
class AudioSource;
class Button;
class GameObject;
class LineRenderer;
class Scene;
class Text;
struct Sprite;
}  // namespace eng

/// The objects a board plays on, under the names its fields give them; the board carries them as its
/// own fields (coinsText, newButton1, …).
struct BoardObjects {
    const eng::Sprite* emptyButtonSprite = nullptr;
    const eng::Sprite* fullButtonSprite = nullptr;
    std::vector<std::string> words;
    eng::Text* coinsText = nullptr;
    eng::GameObject* newLettersParent = nullptr;
    eng::Button* newButton = nullptr;   // the strip's letter template
    eng::Button* newButton1 = nullptr;  // the flying tile's template
    eng::GameObject* mainCanvas = nullptr;
    eng::GameObject* winCanvas = nullptr;
    eng::GameObject* newTextsImage = nullptr;  // the word rows
    eng::GameObject* stars = nullptr;
    eng::GameObject* helpCanvas = nullptr;
    BonusWords* bonusWords = nullptr;  // the words the level accepts without hiding them
    PickRow* pickRow = nullptr;        // slots too small for a finger: where a hint's pick is made
};

/// What the level scene hands a board at once when it has laid the level out.
struct BoardScene {
    std::vector<eng::Button*> wheel;  // the wheel's buttons in order, for button1 … buttonN
    BoardObjects objects;
};

/// The level board behind the five controllers Letters3 … Letters7: the letter wheel, tracing, the
/// answer check, flying word tiles, the progress file, letter hints and the level's ad requests. A
/// controller gives its definition and its own named fields (button1 … buttonN, founded1 … foundedK,
/// its not-a-word sound); the scene, the headless runner and the keyboard use only this class.
/// The board is the face the scene binds, under the game's own names; its pieces do the work: the trace
/// (BoardTrace), the found record (FoundWords), the purse (CoinPurse), the word tiles (WordTiles), the
/// hint flow (HintFlow) and the progress record's saving (BoardSaving.cpp).
class LettersBoard : public eng::Script, public BoardObjects {
public:
    static constexpr int kHintPrice = 80;
    static constexpr float kShortOfCoinsSec = 5.0f;
    static constexpr float kTileFlightSec = 0.25f;  // tile k of a found word lands after (k + 1) times this
    static constexpr float kShakeSec = WordTiles::kShakeSec;  // a wrong word shakes this long before it goes

    explicit LettersBoard(const BoardDefinition& definition) : m_definition(definition) {}
    const BoardDefinition& definition() const { return m_definition; }
    /// The board of the level in `scene`, whatever its wheel; nullptr outside a level.
    static LettersBoard* in(eng::Scene& scene);

    // --- the member's own fields ---
    /// Its wheel fields button1 … buttonN, in order, for the scene to fill.
    virtual std::vector<eng::Button**> wheelFields() = 0;
    /// Its found flags founded1 … foundedK, in order.
    virtual std::vector<bool*> foundedFlags() = 0;
    virtual eng::AudioSource*& notAWordSound() = 0;

    /// Takes the laid-out scene in one call: the wheel fills button1 … buttonN in order (buttons past
    /// the member's wheel are left out), the objects fill the board's fields of the same names.
    void setScene(const BoardScene& parts);

    /// The record saved in the level's progress file.
    class PlayerData {
    public:
        std::vector<bool> bools;
        std::int32_t score = 0;
        explicit PlayerData(const LettersBoard& player);
        explicit PlayerData(progress::Record record) : bools(std::move(record.bools)), score(record.score) {}
    };

    class SaveSystem {
    public:
        static void SavePlayer(const LettersBoard& player);
        static std::optional<PlayerData> LoadPlayer(LettersBoard& player);
    };

    // --- engine hooks ---
    void start() override;
    void update(float dtSec) override;
    void onDestroy() override;

    // --- pointer handlers bound to the wheel buttons ---
    void btnClicked(eng::Button* b);
    void btnMoved(eng::Button* b);
    void btnUpped(eng::Button* b);
    /// Drops the running trace without checking it (the keyboard's Escape): the same reset as a
    /// release, but the strip is emptied unread.
    void cancelTrace();
    /// Takes back the trace's last letter (the keyboard's Backspace): it leaves the strip, its wheel
    /// button is empty again, the line loses its point and its loose end rests on the letter before,
    /// and the pitch steps back so the next letter sounds as this one did. No tone plays. The last
    /// letter of a trace goes as cancelTrace drops it. Returns the wheel button now last in the
    /// trace, or nullptr when none is left.
    eng::Button* takeBackLetter();

    // --- leaving the level ---
    void NextButton();
    void Home();
    /// The steps of leaving a won level, before the scene to go to is loaded: the interstitial of a
    /// board that asks for one, the level's progress and hints cleared, the win stored.
    void leaveWon();

    // --- letter hints ---
    void helpButton();
    void helpYes();
    void helpNo();
    // Kept as the board's named operations though nothing calls them: the first buys the video like
    // helpYes, the second (connected to no event) calls the first.
    void CreateAndLoadRewardedAd();
    void HandleRewardedAdClosed(const void* sender, const void* args);
    void HandleUserEarnedReward();
    void help1();
    void help();
    /// Puts `text` in the message over the top bar and shows it.
    void showMessage(const char* text);

    // --- read-only view for the headless runner and tests ---
    const std::vector<bool>& foundFlags() const { return found.flags(); }
    /// Word `word` of the level is found.
    bool wordFound(std::size_t word) const { return found.found(word); }
    int currentScore() const { return score; }
    int coinCount() const { return coins.count(); }
    /// A hint waits for its letter to be picked.
    bool hinting() const { return hints.waiting(); }
    int tracePointCount() const { return trace.pointCount(); }
    float letterPitch() const { return trace.pitch(); }
    bool tracing() const { return trace.running(); }
    /// The trace's wheel buttons, in trace order.
    const std::vector<eng::Button*>& tracedButtons() const { return trace.buttons(); }
    const std::vector<eng::Button*>& wheelButtons() const { return btns; }
    const std::vector<eng::GameObject*>& rows() const { return howManyWors; }
    const std::vector<eng::Button*>& lastWordTiles() const { return newBtns; }
    std::string stripText() const;
    eng::GameObject* messagePopup() const;

private:
    std::string endTrace();
    void appendStripLetter(eng::Button* b);
    std::vector<eng::GameObject*> tracedLetters() const;
    void checkAnswer();  // checks `answer`, the word the trace just ended
    void newWord(eng::GameObject& row, const std::vector<eng::GameObject*>& strip);
    void alreadyFound(eng::GameObject& row, const std::vector<eng::GameObject*>& strip);
    bool bonusWord(const std::string& text, const std::vector<eng::GameObject*>& strip);
    void showWinScreen(float landsInSec);
    eng::Routine MoveLetter(eng::Vec3 source, eng::Vec3 target, float overTime, eng::GameObject* letter);
    void checkWordsIfFound();
    void RequestBanner();
    void RequestInterstitial();
    void openHintMode(HintFlow::Waiting how);
    void giveBack(HintFlow::Waiting ended);
    void storeWin();
    eng::Routine deactive();

    const BoardDefinition m_definition;

    // --- run-time state ---
    int whichLevel = 0;
    BoardTrace trace;     // the running trace and its word
    std::string answer;   // the word the last trace spelled, for checkAnswer
    FoundWords found;     // which words are found; bools, founded1 … foundedK and the row tags follow it
    CoinPurse coins;
    WordTiles tiles{*this};  // the tiles that place words and the shake that sends one away
    eng::Vec2 fingerPosition{};
    int wordIndex = 0;
    int score = 0;
    bool progressWritable = true;
    std::vector<eng::Button*> btns;
    std::vector<eng::Button*> newBtns;
    std::vector<eng::GameObject*> howManyWors;
    eng::LineRenderer* trackRenderer = nullptr;
    eng::AudioSource* buttonSound = nullptr;
    eng::AudioSource* winAudio = nullptr;
    eng::AudioSource* fillAudio = nullptr;
    eng::AudioSource* wordFoundAudio = nullptr;
    eng::Weak<MobileAdsService> subscribedTo;
    HintFlow hints{*this};
};
