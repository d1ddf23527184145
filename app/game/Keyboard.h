#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {
class Button;
class Runtime;
class ScrollView;
}  // namespace eng

namespace quillorn {

struct KeyPress {
    enum class Key { Letter, Backspace, Enter, Space, Escape, PageUp, PageDown, Up, Down, Home, End, F11 };
    Key key = Key::Letter;
    char letter = 0;    // Letter: 'a'..'z' or 'A'..'Z'
    bool ctrl = false;  // Ctrl+M mutes; a plain M is always a letter
    bool alt = false;   // Alt+Enter toggles fullscreen
};

/// The key of a key name as the window's keyboard names it ("Escape", "Space", "Backspace", "Return",
/// "A" … "Z", "F11", "PageUp", "PageDown", "Up", "Down", "Home", "End"); nothing for keys the game
/// does not use. The window and the headless runner both come through here.
std::optional<KeyPress> keyNamed(std::string_view name, bool ctrl = false, bool alt = false);

/// Keyboard play for players who cannot or prefer not to swipe. A key reaches only what a finger could
/// reach: every press goes through the pointer's hit test, so a popup's shade blocks the keys of the
/// buttons under it as it blocks a finger. A trace is played as a finger would: the keyboard sends
/// pointer events to the centres of the wheel buttons (objects "button1" … "button7"), so the board's
/// own press, enter and release handlers run and the track line's loose end rests on the last letter.
///
/// - a letter: the first starts a trace on a button showing it; later ones enter the first button
///   showing it that the trace has not taken yet. A letter not on the wheel is ignored.
/// - Enter releases the trace, and the board checks the word. In the menu, with no card over the
///   list, it opens the highlighted level (the next to play), scrolled into the window first.
/// - Backspace takes back the last letter traced: the running board drops it from its strip, wheel and
///   line (no tone replays) and the held press steps back onto the letter before; with one letter
///   left it drops the trace. Escape
///   drops the whole trace unchecked: the pointer gets a cancel (the held press ends with no release,
///   so the board never reads the strip) and the running board clears its wheel, track line and strip.
/// - Space presses the shuffle button ("mixButtons"), but not while the mouse or a finger is down;
///   Escape drops a word the mouse or a finger is tracing as it drops the keyboard's; with no trace
///   it closes a found word's meaning card, else presses the "Home", "Back" or settings card's
///   "settingsDone" button; Ctrl+M presses the speaker button ("sound").
/// - Up and Down scroll a list by a row, PageUp and PageDown by a page, Home and End to its ends, when
///   a finger could drag it (no card over it); the mouse wheel scrolls the list under the pointer.
/// F11 and Alt+Enter belong to the window (fullscreen) and do nothing here.
class Keyboard {
public:
    explicit Keyboard(eng::Runtime& runtime) : m_runtime(runtime) {}

    /// True when the key did something.
    bool handle(const KeyPress& press);
    bool tracing() const { return !m_traced.empty() && !traceEnded(); }
    /// The mouse wheel at a screen point: scrolls the list there by dyPixels. False when none is there.
    bool scrollByWheel(eng::Vec2 screen, float dyPixels);

    /// The pointer id the keyboard's trace uses, apart from the mouse (0) and the fingers (1 and up).
    static constexpr int kKeyboardFinger = 1 << 20;

private:
    bool letter(char c);
    void release();
    void cancel();
    bool dropPointerTrace();
    void dropLastLetter();
    bool scroll(KeyPress::Key key);
    bool openNextLevel();
    eng::ScrollView* reachableList() const;
    bool press(const char* objectName);
    bool pressUnderMessage(const char* objectName);
    bool reachable(const eng::Button& button) const;
    bool traceEnded() const;
    void forgetStaleTrace();
    std::vector<eng::Button*> wheel() const;
    eng::Vec2 screenOf(const eng::Button& button) const;

    eng::Runtime& m_runtime;
    std::vector<eng::Weak<eng::Button>> m_traced;
    eng::Vec2 m_last{};
};

}  // namespace quillorn
