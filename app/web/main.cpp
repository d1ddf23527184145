// The game as a web page: the same game as the desktop window, on the page's canvas, with its saves in
// the browser's storage (the page mounts them at /save and fetches the level pack to /content before
// main runs; see platform/web/page.js).
#include <emscripten.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Scripts/SceneList.h"
#include "app/game/CardButtons.h"
#include "app/game/Game.h"
#include "app/game/HeadlessGame.h"
#include "app/game/Keyboard.h"
#include "engine/audio/AudioClip.h"
#include "platform/openal/OpenAlAudio.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebDevices.h"
#include "scenes/AdViews.h"
#include "scenes/levelpack/LevelPack.h"

namespace {

struct WebGame {
    std::unique_ptr<quillorn::Game> game;
    std::unique_ptr<openal::OpenAlAudio> audio;
    std::string stateText;  // what quillorn_state last answered
    bool rotateNote = false;  // the page's card asking to turn the phone upright shows
    float center[2] = {};   // what quillorn_center last answered
    float rect[4] = {};     // what quillorn_rect last answered
};

// The page's game, for the browser's calls into it (they carry no context of their own). It lives as
// long as the page: the browser keeps calling the game after main returns. This is the web entry's
// composition root; nothing below app/ sees it.
WebGame* g_web = nullptr;

// The browser's key names ("a", " ", "Enter", "ArrowUp") become the window's ("A", "Space", "Return",
// "Up"), so the page's keys go the desktop's way.
std::optional<quillorn::KeyPress> keyPress(const web::KeyEvent& e) {
    if (e.repeat) return std::nullopt;  // holding a letter must not run along the wheel
    std::string name = e.key;
    if (name.size() == 1) {
        if (!std::isalpha(static_cast<unsigned char>(name[0])) && name != " ") return std::nullopt;
        name = name == " " ? "Space" : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    } else if (name == "Enter") {
        name = "Return";
    } else if (name == "ArrowUp" || name == "ArrowDown") {
        name = name.substr(5);
    }
    return quillorn::keyNamed(name, e.ctrl, e.alt);
}

// Tells the player why the game cannot start, in place of the page's loading dots.
EM_JS(void, qlFail, (const char* words), { Module.quillornPage.fail(UTF8ToString(words)); });

// The page cannot catch what making the game throws (the build has no exceptions to catch), so a
// level pack the game could not play is found here first and told on the page: the first fault, and
// how many more there are.
bool packPlayable(const std::filesystem::path& file) {
    const levelpack::Pack pack = levelpack::loadFile(file);
    if (pack.faults.empty()) return true;
    std::string words = "The levels could not be loaded: the level pack is damaged (" + levelpack::describe(pack.faults[0]);
    if (const std::size_t more = pack.faults.size() - 1; more > 0)
        words += ", and " + std::to_string(more) + (more == 1 ? " more fault" : " more faults");
    words += "). Please reload the page.";
    qlFail(words.c_str());
    return false;
}

}  // namespace

int main() {
    quillorn::GameOptions options;
    options.dataDir = "/save";
    options.levelPack = "/content/levels.txt";
    if (!packPlayable(options.levelPack)) return 1;
    g_web = new WebGame;
    g_web->game = std::make_unique<quillorn::Game>(options, web::pageDevices(adviews::simulated()));
    eng::Runtime& runtime = g_web->game->runtime();
    g_web->game->boot();

    web::PageOptions page;
    quillorn::Keyboard& keyboard = g_web->game->keyboard();
    page.onKey = [&keyboard](const web::KeyEvent& e) {
        const std::optional<quillorn::KeyPress> press = keyPress(e);
        return press && keyboard.handle(*press);
    };
    // The wheel scrolls the list under the mouse, unless a card lies over it.
    page.onScroll = [&keyboard](eng::Vec2 at, float dyPixels) { return keyboard.scrollByWheel(at, dyPixels); };
    // Back inside a level does what the phone's Back does there: a card closes, a traced word drops,
    // else the level goes back to the menu. In the menu it leaves the page.
    page.backStays = [&runtime] { return runtime.scenes().activeIndex() != scenelist::kMenuScene; };
    page.onBack = [&keyboard] {
        if (const std::optional<quillorn::KeyPress> back = quillorn::keyNamed("AC Back", false, false)) keyboard.handle(*back);
    };
    page.onRotateNote = [](bool shown) { g_web->rotateNote = shown; };
    // The card showing, mirrored as real buttons for assistive technology.
    page.shownCard = [&runtime]() -> std::optional<web::MirroredCard> {
        const std::optional<quillorn::CardView> card = quillorn::shownCard(runtime);
        if (!card) return std::nullopt;
        web::MirroredCard mirrored{.title = card->title};
        for (const quillorn::CardButton& button : card->buttons) mirrored.buttons.push_back({button.name, button.label, button.pressable});
        return mirrored;
    };
    page.pressCardButton = [&runtime](const std::string& name) { return quillorn::pressCardButton(runtime, name); };
    web::runPage(runtime, std::move(page));
    return 0;
}

extern "C" {

/// The page opens the sound at the player's first touch or key (platform/web/WebPage.cpp); until then
/// the game plays silently, as it does without a sound device.
EMSCRIPTEN_KEEPALIVE void quillorn_open_sound() {
    if (!g_web || g_web->audio) return;
    g_web->audio = openal::OpenAlAudio::openDevice(g_web->game->runtime().platform().log);
    g_web->game->runtime().platform().audio.backend = g_web->audio.get();
}

// The page's test hook (window.quillorn in index.html).

/// The headless runner's `state` object as JSON text; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* quillorn_state() {
    if (!g_web || !g_web->game) return "null";
    g_web->stateText = quillorn::stateJson(*g_web->game);
    if (g_web->rotateNote) {
        // The page's card is shown over the game as the game's own cards are.
        nlohmann::ordered_json state = nlohmann::ordered_json::parse(g_web->stateText);
        state["shown"].push_back("rotateNote");
        g_web->stateText = state.dump();
    }
    return g_web->stateText.c_str();
}

/// The centre of the visible object NAME in CSS pixels of the canvas (x, y), or null when none shows.
EMSCRIPTEN_KEEPALIVE const float* quillorn_center(const char* name) {
    if (!g_web || !g_web->game || !name) return nullptr;
    float* at = g_web->center;
    const std::optional<eng::Vec2> center = quillorn::objectCenter(*g_web->game, name);
    if (!center) return nullptr;
    const float ratio = web::pixelRatio();
    at[0] = center->x / ratio;
    at[1] = center->y / ratio;
    return at;
}

/// The hit area of the visible object NAME in CSS pixels of the canvas (x, y, width, height), or null.
EMSCRIPTEN_KEEPALIVE const float* quillorn_rect(const char* name) {
    if (!g_web || !g_web->game || !name) return nullptr;
    const std::optional<quillorn::ObjectRect> rect = quillorn::objectRect(*g_web->game, name);
    if (!rect) return nullptr;
    const float ratio = web::pixelRatio();
    float* at = g_web->rect;
    at[0] = rect->x / ratio;
    at[1] = rect->y / ratio;
    at[2] = rect->width / ratio;
    at[3] = rect->height / ratio;
    return at;
}

/// The browser's storage stopped taking the saves (problem: the reason, in the player's words) or
/// takes them again (null): the game's save note shows or goes, beside any problem of its own files.
EMSCRIPTEN_KEEPALIVE void quillorn_save_problem(const char* problem) {
    if (!g_web || !g_web->game) return;
    eng::StorageHealth& health = g_web->game->runtime().platform().storageHealth;
    if (problem)
        health.setProblem("browser", problem);
    else
        health.clearProblem("browser");
}

/// Opens ADDRESS through the game's own way out to the browser, as a button of the game does.
EMSCRIPTEN_KEEPALIVE void quillorn_open_url(const char* address) {
    if (g_web && g_web->game && address) g_web->game->runtime().openUrl(address);
}

/// Opens scene N (the runner's `open`); 1 when the build has it.
EMSCRIPTEN_KEEPALIVE int quillorn_open(int scene) {
    return g_web && g_web->game && quillorn::openScene(*g_web->game, scene) ? 1 : 0;
}

}  // extern "C"
