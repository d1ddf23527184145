#include "Scripts/RowOutline.h"
#include "Scripts/LettersBoard.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "Scripts/BonusWords.h"
#include "Scripts/LevelSlots.h"
#include "Scripts/SceneList.h"
#include "Scripts/SettingsKeys.h"
#include "Scripts/WordNews.h"
#include "Scripts/inCanvas.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"

namespace {

eng::Text* labelOf(const eng::GameObject& object) {
    return object.getInChildren<eng::Text>(true);
}

// Strip letters go at the end of the frame, so until then every letter keeps its child index.
void emptyStrip(const std::vector<eng::GameObject*>& strip) {
    for (eng::GameObject* letter : strip) letter->destroy();
}

}  // namespace

LettersBoard* LettersBoard::in(eng::Scene& scene) {
    LettersBoard* board = nullptr;
    scene.forEach([&](eng::GameObject& o) {
        if (!board) board = o.get<LettersBoard>();
    });
    return board;
}

LettersBoard::PlayerData::PlayerData(const LettersBoard& player)
    : bools(static_cast<std::size_t>(player.definition().rows), false), score(player.score) {
    const std::vector<bool>& flags = player.found.flags();
    for (std::size_t i = 0; i < bools.size() && i < flags.size(); ++i) bools[i] = flags[i];
}

void LettersBoard::setScene(const BoardScene& parts) {
    const std::vector<eng::Button**> fields = wheelFields();
    for (std::size_t i = 0; i < fields.size() && i < parts.wheel.size(); ++i) *fields[i] = parts.wheel[i];
    static_cast<BoardObjects&>(*this) = parts.objects;
}

void LettersBoard::SaveSystem::SavePlayer(const LettersBoard& player) {
    if (!player.progressWritable) return;  // a damaged file that could not be kept aside stays as it is
    PlayerData data(player);
    progress::save(player.runtime(), player.definition().fileClass, {data.bools, data.score});
}

std::optional<LettersBoard::PlayerData> LettersBoard::SaveSystem::LoadPlayer(LettersBoard& player) {
    const BoardDefinition& d = player.definition();
    progress::Loaded loaded = progress::load(player.runtime(), d.fileClass, static_cast<std::size_t>(d.rows),
                                             player.words.size());
    player.progressWritable = loaded.writable;
    if (!loaded.record) return std::nullopt;
    // Saved now, not at the next word: else the next start would find the damage again and start empty.
    if (loaded.repaired && loaded.writable) progress::save(player.runtime(), d.fileClass, *loaded.record);
    return PlayerData(std::move(*loaded.record));
}

void LettersBoard::start() {
    eng::Runtime& rt = runtime();
    eng::SettingsStore& settings = rt.settings();
    if (m_definition.logsStartLines) runtime().platform().log.write(std::to_string(score));
    whichLevel = settings.has(keys::kWhichLevel) ? settings.getInt(keys::kWhichLevel) : 1;
    coins.open(settings, coinsText);
    rt.pointer().setMultiTouch(false);

    eng::GameObject& self = gameObject();
    howManyWors.clear();
    for (std::size_t i = 0; i < newTextsImage->childCount(); ++i) howManyWors.push_back(newTextsImage->child(i));
    if (m_definition.logsStartLines) runtime().platform().log.write(std::to_string(howManyWors.size()));

    winAudio = winCanvas->get<eng::AudioSource>();
    fillAudio = childAt(self, levelslots::kNewWordSound)->get<eng::AudioSource>();
    wordFoundAudio = childAt(self, levelslots::kFoundSound)->get<eng::AudioSource>();
    notAWordSound() = childAt(self, levelslots::kErrorSound)->get<eng::AudioSource>();

    btns.clear();
    for (eng::Button** field : wheelFields()) btns.push_back(*field);
    trackRenderer = self.get<eng::LineRenderer>();
    buttonSound = self.get<eng::AudioSource>();
    trackRenderer->setPositionCount(0);
    trace.setParts({.line = trackRenderer,
                    .sound = buttonSound,
                    .emptySprite = emptyButtonSprite,
                    .fullSprite = fullButtonSprite,
                    .letters = m_definition.letters});
    if (m_definition.plainTrack) {
        trackRenderer->widthMultiplier = 1.0f;
    } else {
        trackRenderer->numCornerVertices = 100;
        trackRenderer->numCapVertices = 10;
    }

    std::optional<PlayerData> data = SaveSystem::LoadPlayer(*this);
    const std::filesystem::path path = progress::levelFilePath(runtime());
    runtime().platform().log.write(path.string());
    found.bind(foundedFlags(), howManyWors);
    if (data) {
        score = data->score;
        found.restore(data->bools);
        runtime().platform().log.write(found.found(0) ? "True" : "False");
    } else {
        score = 0;
    }
    checkWordsIfFound();
    giveBack(hints.restore());

    subscribedTo = MobileAdsService::Instance;
    if (MobileAdsService* ads = subscribedTo.get())
        ads->OnRewardedAdsEarnedEvent.subscribe(this, "HandleUserEarnedReward", [this] { HandleUserEarnedReward(); });
    RequestBanner();
    if (m_definition.asksInterstitial) RequestInterstitial();
    // A level won and left without its Continue (Home, Back, the app closed) is still waiting to be
    // moved on from: show its win screen again, so the next level is never out of reach. It is the
    // card of the win; the last word's coin badge stays hidden, as opening the level pays nothing.
    if (found.everyRowFound()) {
        storeWin();
        showWinScreen(0.0f);
    }
}

void LettersBoard::update(float) {
    eng::Runtime& rt = runtime();
    const eng::Vec2 screen = rt.pointer().screenPosition();
    const eng::Vec3 world = rt.camera().screenToWorld({screen.x, screen.y, 0.0f});
    fingerPosition = {world.x, world.y};
    trace.follow(fingerPosition);
}

void LettersBoard::onDestroy() {
    if (MobileAdsService* ads = subscribedTo.get())
        ads->OnRewardedAdsEarnedEvent.unsubscribe(this, "HandleUserEarnedReward");
}

void LettersBoard::btnClicked(eng::Button* b) {
    if (stars->activeSelf()) stars->setActive(false);
    appendStripLetter(b);
    trace.begin(b, labelOf(b->gameObject())->text);
}

void LettersBoard::btnMoved(eng::Button* b) {
    if (trace.enter(b, labelOf(b->gameObject())->text)) appendStripLetter(b);
}

void LettersBoard::btnUpped(eng::Button*) {
    answer = endTrace();
    checkAnswer();
}

void LettersBoard::cancelTrace() {
    endTrace();
    emptyStrip(tracedLetters());
}

eng::Button* LettersBoard::takeBackLetter() {
    if (!trace.running() || trace.buttons().empty()) return nullptr;
    if (trace.buttons().size() == 1) {
        cancelTrace();
        return nullptr;
    }
    const std::vector<eng::GameObject*> strip = tracedLetters();
    if (!strip.empty()) strip.back()->destroy();
    return trace.takeBackLast();
}

void LettersBoard::NextButton() {
    leaveWon();
    runtime().scenes().loadScene(scenelist::kMenuName);
}

void LettersBoard::leaveWon() {
    if (m_definition.asksInterstitial) RequestInterstitial();
    // A daily puzzle keeps its words: its date stays solved and opens solved again.
    if (!scenelist::activeLevel(runtime().scenes())) return;
    score = 0;
    found.clear();
    storeWin();
    hints.clear();
    SaveSystem::SavePlayer(*this);
}

// Progress only grows: a replayed level keeps the highest open one, a level won ahead of it (every
// level up to the menu's first 60 is open) moves it on. Stored the moment the level is won, so a game
// closed over the win card has the next level open.
void LettersBoard::storeWin() {
    eng::Runtime& rt = runtime();
    const std::optional<int> level = scenelist::activeLevel(rt.scenes());
    if (level && whichLevel < *level + 1) {
        whichLevel = *level + 1;
        rt.settings().setInt(keys::kWhichLevel, whichLevel);
    }
}

void LettersBoard::Home() {
    runtime().scenes().loadScene(scenelist::kMenuScene);
}

// One hint at a time, and none that could open nothing: while a hint waits for its pick, the bulb and
// the video ask the question again and sell nothing.
void LettersBoard::helpButton() {
    if (hints.waiting()) {
        hints.askAgain();
        return;
    }
    if (!hints.anySlotToOpen()) return;
    helpCanvas->setActive(true);
}

void LettersBoard::helpYes() {
    if (hints.waiting() || !hints.anySlotToOpen()) {
        helpCanvas->setActive(false);
        hints.askAgain();
        return;
    }
    if (MobileAdsService* ads = MobileAdsService::Instance.get()) ads->ShowRewardedAds();
}

void LettersBoard::helpNo() {
    helpCanvas->setActive(false);
}

void LettersBoard::CreateAndLoadRewardedAd() {
    helpYes();
}

void LettersBoard::HandleRewardedAdClosed(const void* sender, const void* args) {
    (void)sender;
    (void)args;
    CreateAndLoadRewardedAd();
}

void LettersBoard::HandleUserEarnedReward() {
    helpCanvas->setActive(false);
    help();
}

void LettersBoard::help1() {
    if (hints.waiting()) {
        hints.askAgain();
        return;
    }
    if (!hints.anySlotToOpen()) return;
    if (!coins.pay(kHintPrice)) {
        showMessage("Not enough coins");
        startRoutine(deactive());
        // A letter still comes free with a video, when there is one to watch: the offer opens.
        if (MobileAdsService* ads = MobileAdsService::Instance.get(); ads && ads->IsRewardedAdReady()) helpButton();
        return;
    }
    openHintMode(HintFlow::Waiting::bought);
}

// A reward that comes while a hint waits adds no second pick.
void LettersBoard::help() {
    if (hints.waiting()) {
        hints.askAgain();
        return;
    }
    if (hints.anySlotToOpen()) openHintMode(HintFlow::Waiting::video);
}

// A bought hint that can no longer open a letter (its level was won meanwhile) gives its coins back;
// a video's hint ends as it came.
void LettersBoard::giveBack(HintFlow::Waiting ended) {
    if (ended == HintFlow::Waiting::bought) coins.add(kHintPrice);
}

std::string LettersBoard::stripText() const {
    std::string text;
    for (std::size_t i = 0; i < newLettersParent->childCount(); ++i) {
        eng::GameObject* letter = newLettersParent->child(i);
        if (letter->isPendingDestroy()) continue;
        text += labelOf(*letter)->text;
    }
    return text;
}

eng::GameObject* LettersBoard::messagePopup() const {
    return childAt(*mainCanvas, levelslots::kMessage);
}

// Back to no trace: no line, the first pitch, every wheel button empty. Returns the traced word.
std::string LettersBoard::endTrace() { return trace.end(btns); }

void LettersBoard::appendStripLetter(eng::Button* b) {
    eng::Scene& scene = gameObject().scene();
    eng::GameObject& letter = scene.instantiate(newButton->gameObject(), newLettersParent, false);
    labelOf(letter)->text = labelOf(b->gameObject())->text;
}

// A copy of the word tile template under mainCanvas, drawn over the board.
eng::Button* LettersBoard::makeTile(float size, int sortingOrder, eng::GameObject* parent) {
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
std::vector<eng::GameObject*> LettersBoard::tracedLetters() const {
    std::vector<eng::GameObject*> letters;
    for (std::size_t i = 0; i < newLettersParent->childCount(); ++i)
        if (eng::GameObject* letter = newLettersParent->child(i); !letter->isPendingDestroy())
            letters.push_back(letter);
    return letters;
}

// The word is the trace's, as its letters were taken; the strip's letters only show it.
void LettersBoard::checkAnswer() {
    const std::vector<eng::GameObject*> strip = tracedLetters();
    const std::string text = std::exchange(answer, {});

    const auto listed = std::find(words.begin(), words.end(), text);
    if (listed == words.end()) {
        if (bonusWord(text, strip)) return;
        runtime().platform().log.write("Word not Found");
        notAWordSound()->play();
        if (bonusWords && strip.size() > 1) bonusWords->refused();
        if (strip.size() > 1) WordNews::notAWord(runtime());
        shakeAway(strip);
        return;
    }
    wordIndex = static_cast<int>(listed - words.begin());
    eng::GameObject* row = howManyWors[static_cast<std::size_t>(wordIndex)];
    if (!found.found(static_cast<std::size_t>(wordIndex))) {
        newWord(*row, strip);
    } else {
        alreadyFound(*row, strip);
    }
}

// Flying and flash tiles take the size of the row's slots, smaller than the board's own where many
// rows had to shrink to fit, so they land the size of the tiles restored on re-entry.
float LettersBoard::tileSizeFor(const eng::GameObject& row) const {
    const eng::GameObject* slot = row.child(0);
    const eng::RectSize* rect = slot ? slot->get<eng::RectSize>() : nullptr;
    return rect ? rect->size.x : m_definition.tileSize;
}

void LettersBoard::newWord(eng::GameObject& row, const std::vector<eng::GameObject*>& strip) {
    const std::size_t L = strip.size();
    fillAudio->play();
    newBtns.assign(L, nullptr);
    stars->setActive(true);
    labelOf(*stars)->text = "+" + std::to_string(L);
    stars->setPosition(row.position());
    coins.add(static_cast<int>(L));
    const float size = tileSizeFor(row);
    for (std::size_t k = 0; k < L; ++k) {
        eng::Button* tile = makeTile(size, 6, mainCanvas);
        eng::GameObject* stripLetter = strip[k];
        tile->gameObject().setPosition(stripLetter->position());
        newBtns[k] = tile;
        labelOf(tile->gameObject())->text = labelOf(*stripLetter)->text;
        stripLetter->destroy();
    }
    found.setFound(static_cast<std::size_t>(wordIndex));
    giveBack(hints.wordFound(wordIndex));
    for (std::size_t k = 0; k < L; ++k) {
        eng::GameObject& tile = newBtns[k]->gameObject();
        if (eng::Animator* animator = tile.get<eng::Animator>()) animator->setBool("fly", true);
        const eng::Vec3 target = row.child(k) ? row.child(k)->position() : row.position();
        startRoutine(MoveLetter(tile.position(), target, static_cast<float>(k + 1) * kTileFlightSec, &tile));
    }
    if (score < INT32_MAX) score += 1;
    SaveSystem::SavePlayer(*this);
    WordNews::found(runtime(), words[static_cast<std::size_t>(wordIndex)],
                    static_cast<int>(std::count(found.flags().begin(), found.flags().end(), true)),
                    static_cast<int>(howManyWors.size()));
    if (found.everyRowFound()) {
        WordNews::completed(runtime(), scenelist::activeLevel(runtime().scenes()));
        storeWin();
        showWinScreen(runtime().reducedMotion() ? 0.0f : static_cast<float>(L) * kTileFlightSec);
        winAudio->play();
    }
    emptyStrip(strip);
}

// The win screen is up at once, its shade taking every press, but unseen until the last tile landed.
// Its buttons take no press until the card is half in (the scene's entrance turns them on then):
// before that a tap meant for the wheel would leave the level from a card never seen.
void LettersBoard::showWinScreen(float landsInSec) {
    winCanvas->setActive(true);
    if (inCanvas* card = winCanvas->get<inCanvas>()) {
        // Each word pays its length once a play of the level, each bonus word its coin.
        int earned = 0, found = 0;
        for (std::size_t i = 0; i < howManyWors.size() && i < words.size(); ++i) {
            earned = CoinPurse::sum(earned, static_cast<int>(words[i].size()));
            ++found;
        }
        if (bonusWords) {
            const int bonus = static_cast<int>(bonusWords->found().size());
            earned = CoinPurse::sum(earned, bonus * BonusWords::kCoins);
            found += bonus;
        }
        card->showStats(earned, found);
    }
    for (eng::Button* button : winCanvas->getAllInChildren<eng::Button>(true)) button->setInteractable(false);
    cueWinScreen(false);
    if (landsInSec <= 0.0f)
        cueWinScreen(true);
    else
        startRoutine(cueWinScreenAfter(landsInSec));
}

void LettersBoard::cueWinScreen(bool landed) {
    for (eng::Animator* animator : winCanvas->getAllInChildren<eng::Animator>(true))
        animator->setBool("landed", landed);
}

// A win just played: the card comes in with its burst of stars once the last tile is in its row.
eng::Routine LettersBoard::cueWinScreenAfter(float sec) {
    co_await eng::seconds(sec);
    cueWinScreen(true);
    if (inCanvas* card = winCanvas->get<inCanvas>()) card->celebrate();
}

void LettersBoard::alreadyFound(eng::GameObject& row, const std::vector<eng::GameObject*>& strip) {
    runtime().platform().log.write("Word already Found");
    if (RowOutline* outline = RowOutline::in(gameObject().scene())) outline->flash(row);
    wordFoundAudio->play();
    WordNews::alreadyFound(runtime(), words[static_cast<std::size_t>(wordIndex)]);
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

// A word the level does not hide may be a bonus word: new, it pays its coin here (BonusWords flies
// it); found before, it only says so. Either way the strip empties, and nothing else counts it.
bool LettersBoard::bonusWord(const std::string& text, const std::vector<eng::GameObject*>& strip) {
    if (!bonusWords) return false;
    const BonusWords::Outcome outcome = bonusWords->offer(text, newLettersParent->position());
    if (outcome == BonusWords::Outcome::NotAWord) return false;
    WordNews::bonusWord(runtime(), text, outcome == BonusWords::Outcome::New, BonusWords::kCoins);
    if (outcome == BonusWords::Outcome::New) {
        coins.add(BonusWords::kCoins);
    } else {
        wordFoundAudio->play();
    }
    emptyStrip(strip);
    return true;
}

// A wrong word leaves the strip at once, so the next trace starts on an empty one, and shakes where it
// stood before it goes.
void LettersBoard::shakeAway(const std::vector<eng::GameObject*>& strip) {
    // Letters added this frame have not been laid out yet: place them first, to shake from there.
    if (eng::HorizontalLayout* layout = newLettersParent->get<eng::HorizontalLayout>()) layout->arrange();
    std::vector<std::pair<eng::GameObject*, eng::Vec3>> letters;
    for (eng::GameObject* letter : strip) {
        letter->setParent(newLettersParent->parent(), true);
        letters.emplace_back(letter, letter->position());
    }
    if (runtime().reducedMotion()) {
        for (auto& [letter, home] : letters) letter->destroy();  // gone at once, unshaken
        return;
    }
    startRoutine(Shake(std::move(letters)));
}

eng::Routine LettersBoard::Shake(std::vector<std::pair<eng::GameObject*, eng::Vec3>> letters) {
    constexpr float kAmplitude = 28.0f, kSwings = 3.0f;
    const eng::Clock& clock = runtime().clock();
    const double startTime = clock.timeSec;
    for (float t = 0.0f; t < kShakeSec; t = static_cast<float>(clock.timeSec - startTime)) {
        const float left = 1.0f - t / kShakeSec;
        const float dx = kAmplitude * left * std::sin(2.0f * std::numbers::pi_v<float> * kSwings * t / kShakeSec);
        for (auto& [letter, home] : letters) letter->setPosition(home + eng::Vec3{dx, 0.0f, 0.0f});
        co_await eng::nextFrame();
    }
    for (auto& [letter, home] : letters) letter->destroy();
}

eng::Routine LettersBoard::MoveLetter(eng::Vec3 source, eng::Vec3 target, float overTime, eng::GameObject* letter) {
    if (runtime().reducedMotion()) overTime = 0.0f;  // in its slot at once
    const eng::Clock& clock = runtime().clock();
    const double startTime = clock.timeSec;
    while (clock.timeSec < startTime + overTime) {
        float fraction = static_cast<float>((clock.timeSec - startTime) / overTime);
        fraction = std::clamp(fraction, 0.0f, 1.0f);
        letter->setPosition(source + (target - source) * fraction);
        co_await eng::nextFrame();
    }
    letter->setPosition(target);
}

// The found words' tiles stand in their rows again (their tags follow the found record).
void LettersBoard::checkWordsIfFound() {
    for (std::size_t i = 0; i < howManyWors.size() && i < words.size(); ++i) {
        if (!found.found(i)) continue;
        eng::GameObject* row = howManyWors[i];
        const std::string& word = words[i];
        for (std::size_t j = 0; j < word.size() && j < row->childCount(); ++j) {
            eng::GameObject* slot = row->child(j);
            eng::Button* tile = makeTile(0.0f, 5, slot);
            labelOf(tile->gameObject())->text = std::string(1, word[j]);
            tile->gameObject().setPosition(slot->position());
        }
    }
}

void LettersBoard::RequestBanner() {
    if (MobileAdsService* ads = MobileAdsService::Instance.get()) ads->ShowBannerAds();
}

void LettersBoard::RequestInterstitial() {
    if (MobileAdsService* ads = MobileAdsService::Instance.get()) ads->ShowInterstitialAda();
}

void LettersBoard::showMessage(const char* text) {
    eng::GameObject* popup = messagePopup();
    popup->setActive(true);
    if (eng::Text* label = popup->getInChildren<eng::Text>(true)) label->text = text;
}

void LettersBoard::openHintMode(HintFlow::Waiting how) {
    hints.begin(how);
}

eng::Routine LettersBoard::deactive() {
    co_await eng::seconds(kShortOfCoinsSec);
    messagePopup()->setActive(false);
}
