#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Ads/MobileAdsService.h"
#include "Scripts/ProgressFile.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Script.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"

/// The level board shared by the five controllers Letters3 … Letters7: the letter wheel, tracing,
/// the answer check, flying word tiles, the progress file, letter hints and the level's ad requests.
/// A controller differs only in its wheel size N, its number K of found flags, the size of its flying
/// tiles and its own public fields (button1 … buttonN, founded1 … foundedK, its not-a-word sound), which
/// it hands over through wheel(), foundedFlags() and notAWordSound(). Self is the controller class.
template <class Self, int N, int K, int TileSize>
class LettersBoard : public eng::Script {
public:
    static constexpr int kLetters = N;
    static constexpr int kFlags = K;
    static constexpr float kTileSize = static_cast<float>(TileSize);
    static constexpr int kHintPrice = 80;
    static constexpr float kShortOfCoinsSec = 5.0f;
    static constexpr float kTileFlightSec = 0.25f;  // tile k of a found word lands after (k + 1) times this
    static constexpr float kShakeSec = 0.35f;       // a wrong word shakes this long before it goes

    // --- set by the scene ---
    const eng::Sprite* emptyButtonSprite = nullptr;
    const eng::Sprite* fullButtonSprite = nullptr;
    std::vector<std::string> words;
    eng::Text* coinsText = nullptr;
    eng::GameObject* newLettersParent = nullptr;
    eng::Button* newButton = nullptr;
    eng::Button* newButton1 = nullptr;
    eng::GameObject* mainCanvas = nullptr;
    eng::GameObject* winCanvas = nullptr;
    eng::GameObject* newTextsImage = nullptr;
    eng::GameObject* stars = nullptr;
    eng::GameObject* helpCanvas = nullptr;

    /// The record saved in the level's progress file.
    class PlayerData {
    public:
        std::vector<bool> bools;
        std::int32_t score = 0;
        explicit PlayerData(const Self& player) : bools(static_cast<std::size_t>(K), false), score(player.score) {
            for (int i = 0; i < K; ++i) bools[static_cast<std::size_t>(i)] = player.bools[static_cast<std::size_t>(i)];
        }
        explicit PlayerData(progress::Record record) : bools(std::move(record.bools)), score(record.score) {}
    };

    class SaveSystem {
    public:
        static void SavePlayer(const Self& player) {
            PlayerData data(player);
            progress::save(Self::kName, {data.bools, data.score});
        }
        static std::optional<PlayerData> LoadPlayer() {
            std::optional<progress::Record> record = progress::load(Self::kName, static_cast<std::size_t>(K));
            if (!record) return std::nullopt;
            return PlayerData(std::move(*record));
        }
    };

    // --- engine hooks ---
    void start() override {
        eng::Runtime& rt = eng::Runtime::get();
        eng::SettingsStore& settings = rt.settings();
        if constexpr (N == 4) eng::Log::write(std::to_string(score));
        whichLevel = settings.has("whichLevel") ? settings.getInt("whichLevel") : 1;
        coins = settings.has("coins") ? settings.getInt("coins") : 0;
        coinsText->text = std::to_string(coins);
        rt.pointer().setMultiTouch(false);

        eng::GameObject& self = gameObject();
        howManyWors.clear();
        for (std::size_t i = 0; i < newTextsImage->childCount(); ++i) howManyWors.push_back(newTextsImage->child(i));
        if constexpr (N == 4) eng::Log::write(std::to_string(howManyWors.size()));

        winAudio = winCanvas->get<eng::AudioSource>();
        fillAudio = self.child(0)->template get<eng::AudioSource>();
        wordFoundAudio = self.child(1)->template get<eng::AudioSource>();
        me().notAWordSound() = self.child(self.childCount() - 1)->template get<eng::AudioSource>();

        btns = me().wheel();
        trackRenderer = self.get<eng::LineRenderer>();
        buttonSound = self.get<eng::AudioSource>();
        trackRenderer->setPositionCount(0);
        if constexpr (N == 3) {
            trackRenderer->widthMultiplier = 1.0f;
        } else {
            trackRenderer->numCornerVertices = 100;
            trackRenderer->numCapVertices = 10;
        }

        std::optional<PlayerData> data = SaveSystem::LoadPlayer();
        const std::filesystem::path path = progress::levelFilePath();
        eng::Log::write(path.string());
        std::array<bool*, K> founded = me().foundedFlags();
        if (data) {
            score = data->score;
            for (int i = 0; i < K; ++i)
                *founded[static_cast<std::size_t>(i)] = data->bools[static_cast<std::size_t>(i)];
            eng::Log::write(*founded[0] ? "True" : "False");
        } else {
            score = 0;
            for (bool* flag : founded) *flag = false;
        }
        bools.assign(static_cast<std::size_t>(K), false);
        for (int i = 0; i < K; ++i) bools[static_cast<std::size_t>(i)] = *founded[static_cast<std::size_t>(i)];
        checkWordsIfFound();

        subscribedTo = MobileAdsService::Instance;
        if (MobileAdsService* ads = subscribedTo.get())
            ads->OnRewardedAdsEarnedEvent.subscribe(this, "HandleUserEarnedReward",
                                                    [this] { HandleUserEarnedReward(); });
        RequestBanner();
        if constexpr (N >= 4) RequestInterstitial();
        // A level won and left without its Continue (Home, Back, the app closed) is still waiting to be
        // moved on from: show its win screen again, so the next level is never out of reach.
        if (everyRowFound()) showWinScreen(0.0f);
    }

    void update(float) override {
        eng::Runtime& rt = eng::Runtime::get();
        const eng::Vec2 screen = rt.pointer().screenPosition();
        const eng::Vec3 world = rt.camera().screenToWorld({screen.x, screen.y, 0.0f});
        fingerPosition = {world.x, world.y};
        if (canMove && rendererIndex != N)
            trackRenderer->setPosition(rendererIndex, {fingerPosition.x, fingerPosition.y, 0.0f});
    }

    void onDestroy() override {
        if (MobileAdsService* ads = subscribedTo.get())
            ads->OnRewardedAdsEarnedEvent.unsubscribe(this, "HandleUserEarnedReward");
    }

    // --- pointer handlers bound to the wheel buttons ---
    void btnClicked(eng::Button* b) {
        if (stars->activeSelf()) stars->setActive(false);
        appendStripLetter(b);
        rendererIndex += 1;
        b->gameObject().template get<eng::Image>()->sprite = fullButtonSprite;
        trackRenderer->setPositionCount(trackRenderer->positionCount() + 2);
        trackRenderer->setPosition(0, b->gameObject().position());
        buttonSound->pitch = 1.0f;
        buttonSound->play();
        canMove = true;
    }

    void btnMoved(eng::Button* b) {
        if (!canMove) return;
        eng::Image* image = b->gameObject().template get<eng::Image>();
        if (image->sprite != emptyButtonSprite) return;
        appendStripLetter(b);
        if (trackRenderer->positionCount() < N) trackRenderer->setPositionCount(trackRenderer->positionCount() + 1);
        trackRenderer->setPosition(rendererIndex, b->gameObject().position());
        buttonSound->pitch += 0.2f;
        buttonSound->play();
        rendererIndex += 1;
        image->sprite = fullButtonSprite;
    }

    void btnUpped(eng::Button*) {
        endTrace();
        checkAnswer();
    }

    /// Drops the running trace without checking it (the keyboard's Backspace): the same reset as a
    /// release, but the strip is emptied unread.
    void cancelTrace() {
        endTrace();
        emptyStrip(tracedLetters());
    }

    // --- leaving the level ---
    void NextButton() {
        if constexpr (N >= 4) {
            if (MobileAdsService* ads = MobileAdsService::Instance.get()) ads->ShowInterstitialAda();
        }
        score = 0;
        std::fill(bools.begin(), bools.end(), false);
        eng::Runtime& rt = eng::Runtime::get();
        // Progress only grows: a replayed level keeps the highest open one, a level won ahead of it
        // (every level up to the menu's first 60 is open) moves it on.
        const int index = rt.scenes().activeIndex();
        if (whichLevel < index + 1) rt.settings().setInt("whichLevel", index + 1);
        SaveSystem::SavePlayer(me());
        rt.scenes().loadScene("MainMenu");
    }

    void Home() { eng::Runtime::get().scenes().loadScene(0); }

    // --- letter hints ---
    void helpButton() { helpCanvas->setActive(true); }
    void helpYes() {
        if (MobileAdsService* ads = MobileAdsService::Instance.get()) ads->ShowRewardedAds();
    }
    void helpNo() { helpCanvas->setActive(false); }
    void CreateAndLoadRewardedAd() { helpYes(); }
    void HandleRewardedAdClosed(const void* sender, const void* args) {
        (void)sender;
        (void)args;
        CreateAndLoadRewardedAd();
    }
    void HandleUserEarnedReward() {
        helpCanvas->setActive(false);
        help();
    }

    void help1() {
        if (coins < kHintPrice) {
            showMessage("Not enough coins");
            startRoutine(deactive());
            return;
        }
        coins -= kHintPrice;
        coinsText->text = std::to_string(coins);
        eng::Runtime::get().settings().setInt("coins", coins);
        openHintMode();
    }

    void help() { openHintMode(); }

    // --- read-only view for the headless runner and tests ---
    const std::vector<bool>& foundFlags() const { return bools; }
    int currentScore() const { return score; }
    int coinCount() const { return coins; }
    int tracePointCount() const { return trackRenderer ? trackRenderer->positionCount() : 0; }
    float letterPitch() const { return buttonSound ? buttonSound->pitch : 1.0f; }
    bool tracing() const { return canMove; }
    const std::array<eng::Button*, N>& wheelButtons() const { return btns; }
    const std::vector<eng::GameObject*>& rows() const { return howManyWors; }
    const std::vector<eng::Button*>& lastWordTiles() const { return newBtns; }
    std::string stripText() const {
        std::string text;
        for (std::size_t i = 0; i < newLettersParent->childCount(); ++i) {
            eng::GameObject* letter = newLettersParent->child(i);
            if (letter->isPendingDestroy()) continue;
            text += labelOf(*letter)->text;
        }
        return text;
    }
    eng::GameObject* messagePopup() const { return mainCanvas->child(1); }

private:
    Self& me() { return static_cast<Self&>(*this); }
    const Self& me() const { return static_cast<const Self&>(*this); }

    // Back to no trace: no line, the first pitch, every wheel button empty.
    void endTrace() {
        canMove = false;
        rendererIndex = 0;
        trackRenderer->setPositionCount(0);
        buttonSound->pitch = 1.0f;
        for (eng::Button* wheelButton : btns)
            wheelButton->gameObject().template get<eng::Image>()->sprite = emptyButtonSprite;
    }

    static eng::Text* labelOf(const eng::GameObject& object) { return object.getInChildren<eng::Text>(true); }

    void appendStripLetter(eng::Button* b) {
        eng::Scene& scene = gameObject().scene();
        eng::GameObject& letter = scene.instantiate(newButton->gameObject(), newLettersParent, false);
        labelOf(letter)->text = labelOf(b->gameObject())->text;
    }

    // A copy of the word tile template under mainCanvas, drawn over the board.
    eng::Button* makeTile(float size, int sortingOrder, eng::GameObject* parent) {
        eng::GameObject& tile = gameObject().scene().instantiate(newButton1->gameObject(), parent, false);
        if (size > 0.0f) {
            if (eng::RectSize* rect = tile.get<eng::RectSize>()) rect->size = {size, size};
        }
        eng::Overlay* overlay = tile.get<eng::Overlay>();
        if (!overlay) overlay = &tile.add<eng::Overlay>();
        overlay->overrideSorting = true;
        overlay->sortingOrder = sortingOrder;
        return tile.get<eng::Button>();
    }

    // The letters of the trace being checked. Letters of an earlier trace that was checked in this same
    // frame (two taps between two frames) are still children until the frame ends: they are not part of it.
    std::vector<eng::GameObject*> tracedLetters() const {
        std::vector<eng::GameObject*> letters;
        for (std::size_t i = 0; i < newLettersParent->childCount(); ++i)
            if (eng::GameObject* letter = newLettersParent->child(i); !letter->isPendingDestroy())
                letters.push_back(letter);
        return letters;
    }

    void checkAnswer() {
        const std::vector<eng::GameObject*> strip = tracedLetters();
        std::string text;
        for (eng::GameObject* letter : strip) text += labelOf(*letter)->text;

        auto found = std::find(words.begin(), words.end(), text);
        if (found == words.end()) {
            eng::Log::write("Word not Found");
            me().notAWordSound()->play();
            shakeAway(strip);
            return;
        }
        wordIndex = static_cast<int>(found - words.begin());
        eng::GameObject* row = howManyWors[static_cast<std::size_t>(wordIndex)];
        if (row->tag() == "Untagged") {
            newWord(*row, strip);
        } else {
            alreadyFound(*row, strip);
        }
    }

    // Flying and flash tiles take the size of the row's slots, smaller than the board's own where many
    // rows had to shrink to fit, so they land the size of the tiles restored on re-entry.
    float tileSizeFor(const eng::GameObject& row) const {
        const eng::GameObject* slot = row.child(0);
        const eng::RectSize* rect = slot ? slot->template get<eng::RectSize>() : nullptr;
        return rect ? rect->size.x : kTileSize;
    }

    void newWord(eng::GameObject& row, const std::vector<eng::GameObject*>& strip) {
        const std::size_t L = strip.size();
        fillAudio->play();
        newBtns.assign(L, nullptr);
        stars->setActive(true);
        labelOf(*stars)->text = std::to_string(L) + "+";
        stars->setPosition(row.position());
        coins = addCoins(coins, static_cast<int>(L));
        coinsText->text = std::to_string(coins);
        eng::Runtime::get().settings().setInt("coins", coins);
        const float size = tileSizeFor(row);
        for (std::size_t k = 0; k < L; ++k) {
            eng::Button* tile = makeTile(size, 6, mainCanvas);
            eng::GameObject* stripLetter = strip[k];
            tile->gameObject().setPosition(stripLetter->position());
            newBtns[k] = tile;
            labelOf(tile->gameObject())->text = labelOf(*stripLetter)->text;
            stripLetter->destroy();
        }
        row.setTag(std::to_string(wordIndex));
        for (std::size_t k = 0; k < L; ++k) {
            eng::GameObject& tile = newBtns[k]->gameObject();
            if (eng::Animator* animator = tile.get<eng::Animator>()) animator->setBool("fly", true);
            const eng::Vec3 target = row.child(k) ? row.child(k)->position() : row.position();
            startRoutine(MoveLetter(tile.position(), target, static_cast<float>(k + 1) * kTileFlightSec, &tile));
        }
        bools[static_cast<std::size_t>(wordIndex)] = true;
        if (score < INT32_MAX) score += 1;
        SaveSystem::SavePlayer(me());
        if (everyRowFound()) {
            showWinScreen(static_cast<float>(L) * kTileFlightSec);
            winAudio->play();
        }
        emptyStrip(strip);
    }

    // The win screen is up (and takes every press) at once; its look waits until the last tile landed.
    void showWinScreen(float landsInSec) {
        winCanvas->setActive(true);
        cueWinScreen(false);
        if (landsInSec <= 0.0f)
            cueWinScreen(true);
        else
            startRoutine(cueWinScreenAfter(landsInSec));
    }
    void cueWinScreen(bool landed) {
        for (eng::Animator* animator : winCanvas->getAllInChildren<eng::Animator>(true)) animator->setBool("landed", landed);
    }
    eng::Routine cueWinScreenAfter(float sec) {
        co_await eng::seconds(sec);
        cueWinScreen(true);
    }

    void alreadyFound(eng::GameObject& row, const std::vector<eng::GameObject*>& strip) {
        eng::Log::write("Word already Found");
        wordFoundAudio->play();
        const float size = tileSizeFor(row);
        for (std::size_t k = 0; k < row.childCount(); ++k) {
            eng::Button* tile = makeTile(size, 6, mainCanvas);
            eng::GameObject& object = tile->gameObject();
            object.setPosition(row.child(k)->position());
            if (k < strip.size()) labelOf(object)->text = labelOf(*strip[k])->text;
            if (eng::Animator* animator = object.get<eng::Animator>()) animator->setBool("exist", true);
            object.destroy(1.0f);
        }
        emptyStrip(strip);
    }

    // A wrong word leaves the strip at once, so the next trace starts on an empty one, and shakes where it
    // stood before it goes.
    void shakeAway(const std::vector<eng::GameObject*>& strip) {
        // Letters added this frame have not been laid out yet: place them first, to shake from there.
        if (eng::HorizontalLayout* layout = newLettersParent->get<eng::HorizontalLayout>()) layout->arrange();
        std::vector<std::pair<eng::GameObject*, eng::Vec3>> letters;
        for (eng::GameObject* letter : strip) {
            letter->setParent(newLettersParent->parent(), true);
            letters.emplace_back(letter, letter->position());
        }
        startRoutine(Shake(std::move(letters)));
    }

    eng::Routine Shake(std::vector<std::pair<eng::GameObject*, eng::Vec3>> letters) {
        constexpr float kAmplitude = 28.0f, kSwings = 3.0f;
        const eng::Clock& clock = eng::Runtime::get().clock();
        const double startTime = clock.timeSec;
        for (float t = 0.0f; t < kShakeSec; t = static_cast<float>(clock.timeSec - startTime)) {
            const float left = 1.0f - t / kShakeSec;
            const float dx = kAmplitude * left * std::sin(2.0f * std::numbers::pi_v<float> * kSwings * t / kShakeSec);
            for (auto& [letter, home] : letters) letter->setPosition(home + eng::Vec3{dx, 0.0f, 0.0f});
            co_await eng::nextFrame();
        }
        for (auto& [letter, home] : letters) letter->destroy();
    }

    // Strip letters go at the end of the frame, so until then every letter keeps its child index.
    static void emptyStrip(const std::vector<eng::GameObject*>& strip) {
        for (eng::GameObject* letter : strip) letter->destroy();
    }

    // A coin count near the largest integer stays there instead of wrapping to a negative one.
    static int addCoins(int have, int earned) { return have > INT32_MAX - earned ? INT32_MAX : have + earned; }

    // Won: the level has rows and each holds its found word. Flags of rows the level does not have
    // cannot keep it from being won.
    bool everyRowFound() const {
        if (howManyWors.empty()) return false;
        for (std::size_t i = 0; i < howManyWors.size(); ++i)
            if (i >= bools.size() || !bools[i]) return false;
        return true;
    }

    eng::Routine MoveLetter(eng::Vec3 source, eng::Vec3 target, float overTime, eng::GameObject* letter) {
        const eng::Clock& clock = eng::Runtime::get().clock();
        const double startTime = clock.timeSec;
        while (clock.timeSec < startTime + overTime) {
            float fraction = static_cast<float>((clock.timeSec - startTime) / overTime);
            fraction = std::clamp(fraction, 0.0f, 1.0f);
            letter->setPosition(source + (target - source) * fraction);
            co_await eng::nextFrame();
        }
        letter->setPosition(target);
    }

    void checkWordsIfFound() {
        for (std::size_t i = 0; i < bools.size(); ++i) {
            if (!bools[i] || i >= howManyWors.size() || i >= words.size()) continue;
            eng::GameObject* row = howManyWors[i];
            row->setTag(std::to_string(i));
            const std::string& word = words[i];
            for (std::size_t j = 0; j < word.size() && j < row->childCount(); ++j) {
                eng::GameObject* slot = row->child(j);
                eng::Button* tile = makeTile(0.0f, 5, slot);
                labelOf(tile->gameObject())->text = std::string(1, word[j]);
                tile->gameObject().setPosition(slot->position());
            }
        }
    }

    void RequestBanner() {
        if (MobileAdsService* ads = MobileAdsService::Instance.get()) ads->ShowBannerAds();
    }
    void RequestInterstitial() requires(N >= 4) {
        if (MobileAdsService* ads = MobileAdsService::Instance.get()) ads->ShowInterstitialAda();
    }

    void showMessage(const char* text) {
        eng::GameObject* popup = messagePopup();
        popup->setActive(true);
        if (eng::Text* label = popup->getInChildren<eng::Text>(true)) label->text = text;
    }

    // Slot j of row i: its button (on the slot), its animation and its hidden letter label.
    static eng::Button* slotButton(eng::GameObject& slot) { return slot.getInChildren<eng::Button>(true); }

    void openHintMode() {
        showMessage("Which letter do you want to open?");
        for (std::size_t i = 0; i < words.size() && i < howManyWors.size(); ++i) {
            eng::GameObject* row = howManyWors[i];
            if (row->tag() != "Untagged") continue;
            for (std::size_t j = 0; j < row->childCount(); ++j) {
                eng::GameObject* slot = row->child(j);
                if (eng::Animator* animator = slot->get<eng::Animator>()) animator->setBool("help", true);
                eng::Button* button = slotButton(*slot);
                button->setEnabled(true);
                button->setInteractable(true);
                button->addClickListener([this] { helpFunction(); }, this);
            }
        }
    }

    void helpFunction() {
        eng::GameObject* slot = eng::Runtime::get().pointer().selected();
        eng::GameObject* row = slot ? slot->parent() : nullptr;
        if (!row) return;
        const int slotIndex = slot->siblingIndex();
        const int rowIndex = row ? row->siblingIndex() : -1;
        if (rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= words.size()) return;
        const std::string& word = words[static_cast<std::size_t>(rowIndex)];
        if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= word.size()) return;
        const char letter = word[static_cast<std::size_t>(slotIndex)];

        messagePopup()->setActive(false);
        if (eng::Text* label = slotButton(*slot)->gameObject().template getInChildren<eng::Text>(true)) {
            label->setEnabled(true);
            label->text = std::string(1, letter);
        }
        for (std::size_t i = 0; i < words.size() && i < howManyWors.size(); ++i) {
            eng::GameObject* r = howManyWors[i];
            for (std::size_t j = 0; j < r->childCount(); ++j) {
                eng::GameObject* s = r->child(j);
                if (eng::Animator* animator = s->get<eng::Animator>()) animator->setBool("help", false);
                slotButton(*s)->setEnabled(false);
            }
        }
    }

    eng::Routine deactive() {
        co_await eng::seconds(kShortOfCoinsSec);
        messagePopup()->setActive(false);
    }

    // --- run-time state ---
    int whichLevel = 0;
    std::vector<bool> bools;
    bool canMove = false;
    eng::Vec2 fingerPosition{};
    int rendererIndex = 0;
    int wordIndex = 0;
    int score = 0;
    std::array<eng::Button*, N> btns{};
    std::vector<eng::Button*> newBtns;
    std::vector<eng::GameObject*> howManyWors;
    int coins = 0;
    eng::LineRenderer* trackRenderer = nullptr;
    eng::AudioSource* buttonSound = nullptr;
    eng::AudioSource* winAudio = nullptr;
    eng::AudioSource* fillAudio = nullptr;
    eng::AudioSource* wordFoundAudio = nullptr;
    eng::Weak<MobileAdsService> subscribedTo;
};
