#include "Scripts/RowOutline.h"
#include "Scripts/LettersBoard.h"

#include <algorithm>
#include <filesystem>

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

void LettersBoard::setScene(const BoardScene& parts) {
    const std::vector<eng::Button**> fields = wheelFields();
    // Has to happen before start, which copies these fields into btns. If the two lists differ in
    // length, the surplus on either side is left alone.
    for (std::size_t i = 0; i < fields.size() && i < parts.wheel.size(); ++i) *fields[i] = parts.wheel[i];
    static_cast<BoardObjects&>(*this) = parts.objects;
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
    tiles.setParts({.tile = newButton1, .over = mainCanvas, .defaultSize = m_definition.tileSize});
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
        tiles.shakeAway(*newLettersParent, strip);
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

void LettersBoard::newWord(eng::GameObject& row, const std::vector<eng::GameObject*>& strip) {
    const std::size_t L = strip.size();
    fillAudio->play();
    stars->setActive(true);
    labelOf(*stars)->text = "+" + std::to_string(L);
    stars->setPosition(row.position());
    coins.add(static_cast<int>(L));
    newBtns = tiles.lift(row, strip);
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
    inCanvas* card = winCanvas->get<inCanvas>();
    if (card) {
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
    if (!card) return;
    card->cue(landsInSec <= 0.0f);
    if (landsInSec > 0.0f) startRoutine(card->comeInAfter(landsInSec));  // a win just played
}

void LettersBoard::alreadyFound(eng::GameObject& row, const std::vector<eng::GameObject*>& strip) {
    runtime().platform().log.write("Word already Found");
    if (RowOutline* outline = RowOutline::in(gameObject().scene())) outline->flash(row);
    wordFoundAudio->play();
    WordNews::alreadyFound(runtime(), words[static_cast<std::size_t>(wordIndex)]);
    tiles.flash(row, strip);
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

eng::Routine LettersBoard::MoveLetter(eng::Vec3 source, eng::Vec3 target, float overTime, eng::GameObject* letter) {
    return tiles.glide(source, target, overTime, letter);
}

// The found words' tiles stand in their rows again (their tags follow the found record).
void LettersBoard::checkWordsIfFound() {
    for (std::size_t i = 0; i < howManyWors.size() && i < words.size(); ++i) {
        if (found.found(i)) tiles.restore(*howManyWors[i], words[i]);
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
