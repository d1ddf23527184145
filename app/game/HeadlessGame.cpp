#include "app/game/HeadlessGame.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "Scripts/BonusWords.h"
#include "Scripts/DailyCard.h"
#include "Scripts/DailyPuzzle.h"
#include "Scripts/LettersBoard.h"
#include "Scripts/PickRow.h"
#include "Scripts/MainMenu.h"
#include "Scripts/meaningCanvas.h"
#include "app/game/Game.h"
#include "app/game/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "platform/headless/Runner.h"
#include "platform/simulated/Simulated.h"
#include "scenes/MenuScene.h"
#include "scenes/levelpack/DailyPool.h"

namespace quillorn {

namespace {

using Json = nlohmann::ordered_json;

// Keeps three decimals, so 0.12345 becomes 123.45, then 123, then 0.123. This also hides the tail
// a float such as 0.1f shows once widened to double.
double rounded(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

// Accepts null, so popups a scene leaves unset count as not shown.
bool shown(const eng::GameObject* o) { return o && o->activeInHierarchy(); }

void levelState(const LettersBoard& board, Json& s) {
    s["controller"] = board.definition().fileClass;
    std::string letters;
    for (const eng::Button* b : board.wheelButtons())
        if (const eng::Text* t = b ? b->gameObject().getInChildren<eng::Text>(true) : nullptr; t)
            letters += t->text;
    s["letters"] = letters;
    s["words"] = board.words;
    Json rows = Json::array();
    Json revealed = Json::array();
    for (std::size_t i = 0; i < board.rows().size(); ++i) {
        const eng::GameObject* row = board.rows()[i];
        rows.push_back(row->tag());
        for (std::size_t j = 0; j < row->childCount(); ++j) {
            const eng::Text* label = row->child(j)->getInChildren<eng::Text>(true);
            if (label && label->enabled() && !label->text.empty())
                revealed.push_back(std::to_string(i) + "." + std::to_string(j) + ":" + label->text);
        }
    }
    s["rows"] = rows;
    Json found = Json::array();
    for (bool f : board.foundFlags()) found.push_back(f);
    s["found"] = found;
    s["score"] = board.currentScore();
    s["coins"] = board.coinCount();
    s["strip"] = board.stripText();
    s["trackPoints"] = board.tracePointCount();
    s["pitch"] = rounded(board.letterPitch());
    Json popups = Json::array();
    const eng::GameObject* message = board.messagePopup();
    if (shown(board.winCanvas)) popups.push_back("winCanvas");
    if (shown(board.helpCanvas)) popups.push_back("helpCanvas");
    if (board.pickRow && board.pickRow->isOpen()) popups.push_back("pickRow");
    if (shown(message)) popups.push_back("message");
    if (shown(board.stars)) popups.push_back("stars");
    if (board.bonusWords && board.bonusWords->showing()) popups.push_back("bonusCard");
    s["shown"] = popups;
    const eng::Text* messageText = message ? message->getInChildren<eng::Text>(true) : nullptr;
    s["message"] = messageText ? messageText->text : "";
    const eng::Text* starsText = board.stars ? board.stars->getInChildren<eng::Text>(true) : nullptr;
    s["stars"] = starsText ? starsText->text : "";
    s["revealed"] = revealed;
    s["bonus"] = board.bonusWords ? board.bonusWords->found() : std::vector<std::string>{};
    s["hinting"] = board.hinting();
}

// The found word's card: null while none shows.
void meaningState(eng::Scene& scene, Json& s) {
    // Set first, so the key is present even when no card is found.
    s["meaning"] = nullptr;
    scene.forEach([&](eng::GameObject& o) {
        if (const meaningCanvas* card = o.get<meaningCanvas>(); card && card->showing())
            s["meaning"] = {{"word", card->shownWord()}, {"text", card->shownText()}};
    });
}

// The card that another game holds the folder and the note that progress cannot be saved, in the
// running scene's "shown".
void noteState(eng::Scene& scene, Json& s) {
    for (const char* name : {"folderInUse", "saveProblem"}) {
        if (!shown(scene.find(name))) continue;
        if (!s.contains("shown")) s["shown"] = Json::array();
        s["shown"].push_back(name);
    }
}

void menuState(eng::Scene& scene, const MainMenu& menu, Json& s) {
    // From the menu's own account: the list makes only the buttons near its window.
    const std::vector<eng::Button*>& buttons = menu.levelButtons();
    Json locked = Json::array();
    for (std::size_t k = 0; k < buttons.size(); ++k)
        if (menu.levelLocked(static_cast<int>(k))) locked.push_back(k + 1);
    s["locked"] = locked;
    s["highlighted"] = menu.highlightedLevel() > 0 ? Json(menu.highlightedLevel()) : Json(nullptr);
    s["scroll"] = rounded(menu.content ? menu.content->value() : 0.0f);
    // The window always lies among the made buttons.
    Json inView = Json::array();
    if (const eng::ScrollView* view = menuscene::listView(scene))
        for (std::size_t k = 0; k < buttons.size(); ++k)
            if (buttons[k] && view->showsWhole(buttons[k]->gameObject())) inView.push_back(k + 1);
    s["inView"] = inView;
    Json popups = Json::array();
    if (shown(menu.GPDR)) popups.push_back("GPDR");
    if (shown(menu.rateCanvas)) popups.push_back("rateCanvas");
    if (shown(menu.shareCanvas)) popups.push_back("shareCanvas");
    if (const eng::GameObject* settings = scene.find("settingsCanvas"); shown(settings)) popups.push_back("settingsCanvas");
    if (shown(menu.allDone)) popups.push_back("allDone");
    s["shown"] = popups;
    s["message"] = menu.noteShown();
}

/// The runner's view of this game: the boards' wheels and readouts, the menu's list.
class GameReadout final : public RunnerGame {
public:
    explicit GameReadout(Game& game) : m_game(game) {}

    std::size_t levelCount() const override { return m_game.levelCount(); }

    // Picks a wheel button for each letter, the first unused match in wheel order. On a wheel O N
    // O N, "noon" takes buttons 1, 0, 2 and 3. The case of the word does not matter, and an empty
    // word gives an empty path.
    std::vector<eng::GameObject*> tracePath(const std::string& word) override {
        std::vector<eng::GameObject*> path;
        const LettersBoard* board = LettersBoard::in(m_game.runtime().scene());
        if (!board) throw ScriptError("trace needs a level scene");
        const std::vector<eng::Button*>& wheel = board->wheelButtons();
        // Marks buttons already taken: a doubled letter needs two buttons, as in a real trace.
        std::vector<bool> used(wheel.size(), false);
        for (char raw : word) {
            // The cast to unsigned char is needed because toupper is undefined for negative values
            // other than EOF.
            const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
            bool taken = false;
            for (std::size_t i = 0; i < wheel.size() && !taken; ++i) {
                const eng::Text* label = wheel[i]->gameObject().getInChildren<eng::Text>(true);
                if (used[i] || !label || label->text != std::string(1, letter)) continue;
                used[i] = taken = true;
                path.push_back(&wheel[i]->gameObject());
            }
            // A missing letter ends the script step with an error instead of returning a path for
            // part of the word.
            if (!taken) throw ScriptError(std::string("no unused wheel button shows \"") + letter + "\"");
        }
        return path;
    }

    // A level button scrolled out of the menu's window is scrolled in first.
    void reveal(eng::GameObject& object) override { menuscene::reveal(m_game.runtime().scene(), object); }

    eng::GameObject* makeNamed(std::string_view name) override { return menuscene::find(m_game.runtime().scene(), name); }

    bool key(std::string_view name, bool ctrl, bool alt) override {
        const std::optional<KeyPress> press = keyNamed(name, ctrl, alt);
        // False means that the name is not a known key. True says the press was handed on, not
        // that it changed anything.
        if (!press) return false;
        m_game.keyboard().handle(*press);
        return true;
    }

    void describe(Json& s) override {
        eng::Scene& scene = m_game.runtime().scene();
        if (const LettersBoard* board = LettersBoard::in(scene)) {
            levelState(*board, s);
            meaningState(scene, s);
            for (const char* lesson : {"tutorialHand", "tipBulb", "tipShuffle", "tipVideo"})
                if (shown(scene.find(lesson))) s["shown"].push_back(lesson);
        }
        scene.forEach([&](eng::GameObject& o) {
            if (const MainMenu* menu = o.get<MainMenu>()) menuState(scene, *menu, s);
        });
        if (const DailyPuzzle* puzzle = DailyPuzzle::running(m_game.runtime()))
            s["daily"] = {{"date", levelpack::formatDate(puzzle->day)}, {"streak", puzzle->streak()}, {"solved", puzzle->solved()}};
        scene.forEach([&](eng::GameObject& o) {
            const DailyCard* card = o.get<DailyCard>();
            // Its record is read as it starts: until then there is nothing true to say.
            if (!card || !card->started()) return;
            Json solved = Json::array();
            for (const daily::Day day : card->record().solvedDays()) solved.push_back(levelpack::formatDate(day));
            s["daily"] = {{"today", levelpack::formatDate(card->today())}, {"streak", card->streak()}, {"solved", solved}};
            if (card->showing()) s["shown"].push_back("calendarCard");
        });
        noteState(scene, s);
    }

private:
    Game& m_game;
};

RunnerTarget targetOf(Game& game, GameReadout& readout, long long maxFrames = -1) {
    const SimulatedDevices simulated = simulatedDevices(game.runtime().platform());
    if (!simulated.ads) throw std::logic_error("the headless runner plays on the simulated ads package");
    return {game.runtime(), game.settings(), *simulated.ads, simulated.android, simulated.urls, readout, maxFrames};
}

}  // namespace

// Passes the same -1 that targetOf takes as its default.
int runScript(Game& game, std::istream& script, std::ostream& out) { return runScript(game, script, out, -1); }

int runScript(Game& game, std::istream& script, std::ostream& out, long long maxFrames) {
    GameReadout readout(game);
    // The RunnerTarget argument selects the runner's own runScript, so this is not a recursive
    // call.
    return runScript(targetOf(game, readout, maxFrames), script, out);
}

// Makes a new readout for each call, so nothing is carried over and the state is read afresh.
std::string stateJson(Game& game) {
    GameReadout readout(game);
    return runnerState(targetOf(game, readout)).dump();
}

// An optional result: the caller has to allow for a name that gives no centre.
std::optional<eng::Vec2> objectCenter(Game& game, std::string_view name) {
    GameReadout readout(game);
    return runnerCenter(targetOf(game, readout), name);
}

std::optional<ObjectRect> objectRect(Game& game, std::string_view name) {
    GameReadout readout(game);
    const std::optional<ScreenRect> rect = runnerRect(targetOf(game, readout), name);
    if (!rect) return std::nullopt;
    return ObjectRect{rect->min.x, rect->min.y, rect->max.x - rect->min.x, rect->max.y - rect->min.y};
}

bool openScene(Game& game, int index) {
    eng::SceneManager& scenes = game.runtime().scenes();
    if (index < 0 || index >= static_cast<int>(scenes.count())) return false;
    scenes.loadScene(index);
    return true;
}

}  // namespace quillorn
