#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Camera.h"
#include "platform/web/CanvasPainter.h"

namespace web {

namespace {

constexpr double kMaxStepSec = 0.1;  // a stalled tab never jumps the game far ahead

// Listeners on the canvas and the window; each calls one of the exported functions below.
EM_JS(void, qlListen, (), {
    var canvas = document.getElementById("canvas");
    canvas.style.touchAction = "none";
    var toCanvas = function(e) {
        var box = canvas.getBoundingClientRect();
        return [(e.clientX - box.left) * canvas.width / Math.max(1, box.width),
                (e.clientY - box.top) * canvas.height / Math.max(1, box.height)];
    };
    var mouseHeld = false;
    var send = function(kind, e) {
        var at = toCanvas(e);
        Module._quillorn_pointer(kind, at[0], at[1], e.pointerType == "mouse" ? -1 : e.pointerId);
    };
    // Sound starts at the player's first touch or key, inside its handler: a browser lets an audio
    // context play only from there, and making one costs a moment the first frame need not wait for.
    // A context the browser suspended later (another tab took the sound) is resumed the same way.
    var resumeSound = function() {
        if (!Module.quillornSoundOpened) {
            Module.quillornSoundOpened = true;
            Module._quillorn_open_sound();
        }
        if (typeof AL != "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state == "suspended")
            AL.currentCtx.audioCtx.resume();
    };
    canvas.addEventListener("pointerdown", function(e) {
        resumeSound();
        if (e.pointerType == "mouse") {
            if (e.button != 0) return;
            mouseHeld = true;
        }
        canvas.setPointerCapture(e.pointerId);
        send(0, e);
        e.preventDefault();
    });
    canvas.addEventListener("pointermove", function(e) {
        if (e.pointerType == "mouse" && !mouseHeld) return;  // hovering moves nothing
        send(1, e);
    });
    canvas.addEventListener("pointerup", function(e) {
        if (e.pointerType == "mouse") {
            if (e.button != 0 || !mouseHeld) return;
            mouseHeld = false;
        }
        send(2, e);
    });
    canvas.addEventListener("pointercancel", function(e) {
        if (e.pointerType == "mouse") mouseHeld = false;
        send(3, e);
    });
    canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });
    canvas.addEventListener("wheel", function(e) {
        var lines = e.deltaMode == 1 ? 40 : (e.deltaMode == 2 ? window.innerHeight : 1);
        var at = toCanvas(e);
        Module._quillorn_scroll(at[0], at[1], -e.deltaY * lines * (canvas.width / Math.max(1, canvas.clientWidth)));
        e.preventDefault();
    }, {passive: false});
    // A phone held sideways would squeeze the upright game into a strip: a card asks to turn it, and
    // nothing reaches the game while it shows (the card lies over the canvas; keys stop here).
    var sideways = matchMedia("(orientation: landscape) and (pointer: coarse) and (max-height: 600px)");
    var rotateNote = document.getElementById("rotateNote");
    var turned = function() {
        var show = sideways.matches;
        if (rotateNote) rotateNote.hidden = !show;
        // A held press ends and the saves are written, as when the page loses the focus.
        Module._quillorn_focus(!show && document.visibilityState == "visible" && document.hasFocus() ? 1 : 0);
        Module._quillorn_rotate_note(show ? 1 : 0);
    };
    sideways.addEventListener("change", turned);
    turned();
    window.addEventListener("keydown", function(e) {
        if (sideways.matches) return;
        resumeSound();
        if (e.metaKey) return;
        var key = allocateUTF8(e.key);
        var handled = Module._quillorn_key(key, e.ctrlKey ? 1 : 0, e.altKey ? 1 : 0, e.repeat ? 1 : 0);
        _free(key);
        if (handled) e.preventDefault();
    });
    // Losing the focus writes the game's saves; they go on to the browser's storage at once, since a
    // hidden tab may never run another frame.
    var focus = function() {
        var focused = document.visibilityState == "visible" && document.hasFocus();
        Module._quillorn_focus(focused ? 1 : 0);
        if (!focused) quillornSyncSaves();
    };
    window.addEventListener("focus", focus);
    window.addEventListener("blur", focus);
    document.addEventListener("visibilitychange", focus);
    window.addEventListener("pagehide", function() {
        Module._quillorn_focus(0);
        quillornSyncSaves();
    });
    // The Back gesture: while the game keeps an entry in the history (qlKeepHistory), going back pops
    // it and the game goes back; the page's own pop, once the game has left the level, is silent.
    Module.quillornHistory = {pushed: false, ownPop: false};
    window.addEventListener("popstate", function() {
        var h = Module.quillornHistory;
        if (!h.pushed) return;
        h.pushed = false;
        if (h.ownPop) {
            h.ownPop = false;
            return;
        }
        Module._quillorn_back();
    });
    var resized = function() { Module.quillornResized = true; };
    window.addEventListener("resize", resized);
    // A change of pixel density (a window dragged to another screen, the page zoomed) resizes too.
    var watchDensity = function() {
        var query = matchMedia("(resolution: " + devicePixelRatio + "dppx)");
        query.addEventListener("change", function() { resized(); watchDensity(); }, {once: true});
    };
    watchDensity();
    Module.quillornResized = true;
});

// Sets the canvas to its CSS size times the pixel density when the page asked for it; returns whether
// it did, with the size in pixels.
EM_JS(int, qlFitCanvas, (int* size), {
    if (!Module.quillornResized) return 0;
    Module.quillornResized = false;
    var canvas = document.getElementById("canvas");
    var box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(box.width * ratio));
    canvas.height = Math.max(1, Math.round(box.height * ratio));
    HEAP32[size >> 2] = canvas.width;
    HEAP32[(size >> 2) + 1] = canvas.height;
    return 1;
});

// Keeps the page's one history entry while the game has somewhere for Back to go, and takes it away
// once it has not.
EM_JS(void, qlKeepHistory, (int wanted), {
    var h = Module.quillornHistory;
    if (wanted && !h.pushed) {
        history.pushState({quillorn: "back"}, "");
        h.pushed = true;
        h.ownPop = false;
    } else if (!wanted && h.pushed && !h.ownPop) {
        h.ownPop = true;
        history.back();
    }
});

EM_JS(float, qlPixelRatio, (), {
    var canvas = document.getElementById("canvas");
    return canvas.width / Math.max(1, canvas.getBoundingClientRect().width);
});

// What the game said in the frame, in the live region: a fresh node each time, so a screen reader says
// the same words again when they are said again ("Not a word" twice).
EM_JS(void, qlAnnounce, (const char* words), {
    var region = document.getElementById("announcer");
    if (!region) return;
    var line = document.createElement("div");
    line.textContent = UTF8ToString(words);
    region.replaceChildren(line);
});

// The card's mirrored buttons: emptied, then one button each, in the game's order. A mirrored button
// takes Enter and Space itself, so the game's own keys do not press the card's button a second time.
EM_JS(void, qlMirrorBegin, (const char* title), {
    var group = document.getElementById("cardButtons");
    if (!group) return;
    var focused = document.activeElement && group.contains(document.activeElement) ? document.activeElement.dataset.name : null;
    Module.quillornMirrorFocus = focused;
    group.replaceChildren();
    var text = UTF8ToString(title);
    if (text) group.setAttribute("aria-label", text); else group.removeAttribute("aria-label");
});
EM_JS(void, qlMirrorButton, (const char* name, const char* label, int pressable), {
    var group = document.getElementById("cardButtons");
    if (!group) return;
    var button = document.createElement("button");
    button.type = "button";
    button.dataset.name = UTF8ToString(name);
    button.textContent = UTF8ToString(label);
    if (!pressable) button.setAttribute("aria-disabled", "true");
    button.addEventListener("click", function() {
        var text = allocateUTF8(button.dataset.name);
        Module._quillorn_press_card(text);
        _free(text);
    });
    button.addEventListener("keydown", function(e) {
        if (e.key == "Enter" || e.key == " ") e.stopPropagation();
    });
    group.appendChild(button);
    // The button that had the focus keeps it as the card changes (a choice's caption moved on).
    if (Module.quillornMirrorFocus === button.dataset.name) button.focus();
});

EM_JS(void, qlAfterFrame, (int drew), {
    quillornSyncSaves();
    if (drew && !Module.quillornShown) {
        Module.quillornShown = true;
        Module.quillornPage.firstFrame();
        quillornLoadMeanings();
    }
});

struct Page {
    eng::Runtime& runtime;
    PageOptions options;
    CanvasPainter painter{};
    eng::DrawList shown{};
    eng::DrawList next{};
    double last = 0.0;
    bool dirty = true;
    std::map<int, int> fingers{};  // the browser's pointer ids of fingers and pens, numbered from 1
    int nextFinger = 1;
    bool rotateNote = false;
    std::optional<MirroredCard> mirrored{};  // the card the page's buttons mirror now
};

// Hands the frame's announcements to the live region and the card's buttons to their mirror.
void speak(Page& page) {
    if (const std::string said = page.runtime.platform().announcements.take(); !said.empty()) qlAnnounce(said.c_str());
    if (!page.options.shownCard) return;
    std::optional<MirroredCard> card = page.options.shownCard();
    if (card == page.mirrored) return;
    qlMirrorBegin(card ? card->title.c_str() : "");
    if (card)
        for (const MirroredCard::Button& button : card->buttons)
            qlMirrorButton(button.name.c_str(), button.label.c_str(), button.pressable ? 1 : 0);
    page.mirrored = std::move(card);
}

std::unique_ptr<Page> g_page;

void frame() {
    Page& page = *g_page;
    int size[2] = {0, 0};
    if (qlFitCanvas(size)) {
        page.runtime.setScreenSize({static_cast<float>(size[0]), static_cast<float>(size[1])});
        page.dirty = true;
    }
    const double now = emscripten_get_now() / 1000.0;
    const double dt = std::clamp(now - page.last, 0.0, kMaxStepSec);
    page.last = now;
    page.runtime.step(static_cast<float>(dt));
    page.runtime.render(page.next);
    const bool draw = page.dirty || !(page.next == page.shown);
    if (draw) {
        const eng::Camera& camera = page.runtime.camera();
        page.painter.draw(page.next, {camera.offset(), camera.viewSize() * camera.scale()});
        std::swap(page.shown, page.next);
        page.dirty = false;
    }
    speak(page);
    qlAfterFrame(draw);
    if (page.options.backStays) qlKeepHistory(page.options.backStays() ? 1 : 0);
}

}  // namespace

void runPage(eng::Runtime& runtime, PageOptions options) {
    g_page = std::make_unique<Page>(Page{runtime, std::move(options)});
    g_page->last = emscripten_get_now() / 1000.0;
    qlListen();
    emscripten_set_main_loop(frame, 0, false);
}

float pixelRatio() {
    return qlPixelRatio();
}

}  // namespace web

extern "C" {

/// kind: 0 down, 1 move, 2 up, 3 cancel; id: -1 for the mouse, else the browser's pointer id.
EMSCRIPTEN_KEEPALIVE void quillorn_pointer(int kind, float x, float y, int id) {
    using Kind = eng::PointerDispatcher::Event::Kind;
    if (!web::g_page || kind < 0 || kind > 3) return;
    web::Page& page = *web::g_page;
    int finger = 0;  // the mouse is pointer 0, as on the desktop
    if (id >= 0) {
        auto it = page.fingers.find(id);
        if (it == page.fingers.end()) {
            if (kind != 0) return;  // a finger that went down elsewhere
            it = page.fingers.emplace(id, page.nextFinger++).first;
        }
        finger = it->second;
        if (kind >= 2) page.fingers.erase(it);
    }
    page.runtime.pointer().push({static_cast<Kind>(kind), {x, y}, finger});
    // A release is where a click happens: handled inside the browser's own event handler, a share,
    // a copy or a link it leads to is one the browser lets through (Safari allows no other).
    if (kind == 2) {
        page.runtime.dispatchInputNow();
        page.dirty = true;
    }
}

EMSCRIPTEN_KEEPALIVE int quillorn_key(const char* key, int ctrl, int alt, int repeat) {
    if (!web::g_page || !web::g_page->options.onKey || !key) return 0;
    const bool handled = web::g_page->options.onKey(web::KeyEvent{key, ctrl != 0, alt != 0, repeat != 0});
    if (handled) {
        web::g_page->runtime.dispatchInputNow();  // Enter on a card's Share shares inside this handler
        web::g_page->dirty = true;
    }
    return handled ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void quillorn_scroll(float x, float y, float dy) {
    if (!web::g_page || !web::g_page->options.onScroll) return;
    if (web::g_page->options.onScroll({x, y}, dy)) web::g_page->dirty = true;
}

EMSCRIPTEN_KEEPALIVE void quillorn_rotate_note(int shown) {
    if (!web::g_page) return;
    web::g_page->rotateNote = shown != 0;
    if (web::g_page->options.onRotateNote) web::g_page->options.onRotateNote(shown != 0);
}

EMSCRIPTEN_KEEPALIVE void quillorn_back() {
    if (!web::g_page || !web::g_page->options.onBack) return;
    web::g_page->options.onBack();
    web::g_page->dirty = true;
}

/// A mirrored card button was activated (see qlMirrorButton); 1 when the game's button took the press.
EMSCRIPTEN_KEEPALIVE int quillorn_press_card(const char* name) {
    if (!web::g_page || !web::g_page->options.pressCardButton || !name) return 0;
    const bool pressed = web::g_page->options.pressCardButton(name);
    if (pressed) web::g_page->dirty = true;
    return pressed ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void quillorn_focus(int focused) {
    if (web::g_page) web::g_page->runtime.setFocus(focused != 0);
}

}  // extern "C"
