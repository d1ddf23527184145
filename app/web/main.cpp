// The game as a web page: the same game as the desktop window, on the page's canvas, with its saves in
// the browser's storage (the page mounts them at /save and fetches the level pack to /content before
// main runs; see platform/web/page.js).
#include <emscripten.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include "app/game/Game.h"
#include "app/game/HeadlessGame.h"
#include "app/game/Keyboard.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Layout.h"
#include "platform/sdl/OpenAlAudio.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebShareSheet.h"
#include "platform/web/WebUrlOpener.h"

namespace {

struct WebGame {
    web::WebUrlOpener urls;
    web::WebShareSheet shares;
    std::unique_ptr<quillorn::Game> game;
    std::unique_ptr<sdl::OpenAlAudio> audio;
    std::unique_ptr<quillorn::Keyboard> keyboard;
};

// Lives as long as the page: the browser keeps calling the game after main returns.
WebGame* g_web = nullptr;

std::optional<quillorn::KeyPress> keyPress(const web::KeyEvent& e) {
    using Key = quillorn::KeyPress::Key;
    if (e.repeat) return std::nullopt;  // holding a letter must not run along the wheel
    quillorn::KeyPress press;
    press.ctrl = e.ctrl;
    if (e.key.size() == 1 && std::isalpha(static_cast<unsigned char>(e.key[0]))) {
        press.key = Key::Letter;
        press.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(e.key[0])));
        return press;
    }
    if (e.key == "Backspace") press.key = Key::Backspace;
    else if (e.key == "Enter") press.key = Key::Enter;
    else if (e.key == " ") press.key = Key::Space;
    else if (e.key == "Escape") press.key = Key::Escape;
    else return std::nullopt;
    return press;
}

}  // namespace

int main() {
    g_web = new WebGame;
    quillorn::GameOptions options;
    options.dataDir = "/save";
    options.levelPack = "/content/levels.txt";
    options.urls = &g_web->urls;
    options.shares = &g_web->shares;
    g_web->game = std::make_unique<quillorn::Game>(options);
    eng::Runtime& runtime = g_web->game->runtime();
    // WebAudio starts suspended in most browsers; the page resumes it at the first touch or key.
    g_web->audio = sdl::OpenAlAudio::openDevice();
    eng::setAudioBackend(g_web->audio.get());
    g_web->keyboard = std::make_unique<quillorn::Keyboard>(runtime);
    g_web->game->boot();

    web::PageOptions page;
    page.onKey = [](const web::KeyEvent& e) {
        const std::optional<quillorn::KeyPress> press = keyPress(e);
        return press && g_web->keyboard->handle(*press);
    };
    // The wheel scrolls the first scroll view on screen (the menu's level list), as on the desktop.
    page.onScroll = [&runtime](float dyPixels) {
        eng::ScrollView* view = nullptr;
        runtime.scene().forEach([&](eng::GameObject& o) {
            if (!view) view = o.get<eng::ScrollView>();
        }, false);
        const float scale = runtime.camera().scale();
        if (view && scale > 0.0f) view->dragBy(dyPixels / scale);
    };
    web::runPage(runtime, std::move(page));
    return 0;
}

// The page's test hook (window.quillorn in index.html).
extern "C" {

/// The headless runner's `state` object as JSON text; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* quillorn_state() {
    static std::string text;
    text = g_web && g_web->game ? quillorn::stateJson(*g_web->game) : "null";
    return text.c_str();
}

/// The centre of the visible object NAME in CSS pixels of the canvas (x, y), or null when none shows.
EMSCRIPTEN_KEEPALIVE const float* quillorn_center(const char* name) {
    static float at[2];
    if (!g_web || !g_web->game || !name) return nullptr;
    const std::optional<eng::Vec2> center = quillorn::objectCenter(*g_web->game, name);
    if (!center) return nullptr;
    const float ratio = web::pixelRatio();
    at[0] = center->x / ratio;
    at[1] = center->y / ratio;
    return at;
}

}  // extern "C"
