#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Runtime;
}

namespace web {

/// A key as the page receives it: the browser's key name ("a", "Enter", "Backspace", " ", "Escape").
struct KeyEvent {
    std::string key;
    bool ctrl = false;
    bool alt = false;
    bool repeat = false;
};

/// The card over the game as the page mirrors it for assistive technology: real buttons, out of sight,
/// in the game's order, each pressing the game's button of its name.
struct MirroredCard {
    struct Button {
        std::string name;
        std::string label;
        bool pressable = true;
        bool operator==(const Button&) const = default;
    };
    std::string title;
    std::vector<Button> buttons;
    bool operator==(const MirroredCard&) const = default;
};

struct PageOptions {
    /// A key press; return true when handled (the browser then does nothing more with it).
    std::function<bool(const KeyEvent&)> onKey;
    /// The mouse wheel where the pointer is, in canvas pixels (positive dy: the content should move
    /// down, as a drag down does); return true when something scrolled.
    std::function<bool(eng::Vec2 at, float dy)> onScroll;
    /// Whether the game has a place for the browser's Back to go to (inside a level: the menu). While
    /// it has, the page keeps one entry of its own in the browser's history, so Back stays on the page
    /// and calls onBack; where it has none (the menu), Back leaves the page.
    std::function<bool()> backStays;
    std::function<void()> onBack;
    /// The card asking to turn a phone held sideways shows (true) or goes (false).
    std::function<void(bool shown)> onRotateNote;
    /// The card showing now, or nothing; read after every frame, and the page's mirrored buttons follow.
    std::function<std::optional<MirroredCard>()> shownCard;
    /// A mirrored button was activated: press the game's button NAME; true when it took the press.
    std::function<bool(const std::string& name)> pressCardButton;
};

/// Plays the runtime on the page's canvas (id "canvas") from the next animation frame on, and returns
/// at once: the browser drives the frames. The canvas fills the page at the screen's own pixel density
/// (devicePixelRatio), and the runtime's screen is its size in pixels, so the layout is letterboxed and
/// sharp on phones. Pointer events (touch, mouse, pen) become the runtime's pointer events; the page
/// never scrolls or zooms while a finger traces. A frame is drawn only when it differs from the one on
/// the canvas. After each frame, saves changed in it are written to the browser's storage; after the
/// first, the page's loading indicator gives way to the game. What the game said happened in a frame
/// (Platform::announcements) goes to the page's live region (id "announcer") for screen readers, and
/// the card showing is mirrored as buttons in the page's "cardButtons" group.
void runPage(eng::Runtime& runtime, PageOptions options);

/// The canvas's scale from CSS pixels of the page to its own pixels.
float pixelRatio();

}  // namespace web
