#pragma once
#include <SDL.h>

#include <filesystem>
#include <functional>

#include "engine/core/Math.h"
#include "engine/io/Log.h"
#include "engine/render/DrawList.h"
#include "platform/png/Png.h"

namespace eng {
class Runtime;
}

namespace sdl {

struct KeyEvent {
    SDL_Keycode key = SDLK_UNKNOWN;
    Uint16 mod = KMOD_NONE;
    bool repeat = false;
};

struct DesktopOptions {
    int windowWidth = 540;   // points; high-DPI screens get more pixels
    int windowHeight = 960;
    const char* title = "Quillorn";
    /// The mouse wheel: where the pointer is (screen pixels) and how far, in pixels (positive: the
    /// content should move down, as a drag down does).
    std::function<void(eng::Vec2 pixels, float dy)> onScroll;
    /// A key press; return true when handled.
    std::function<bool(const KeyEvent&)> onKey;
    /// Stops after this many frames (tests); 0: until the window is closed.
    long maxFrames = 0;
    /// Called after each frame is presented, with the frame number (tests drive events from here).
    std::function<void(long frame)> afterFrame;
    /// Called once, at the player's first press (mouse button, finger or key), before the game sees
    /// it: what only a player needs (the sound device) is opened here, in time for the press's sound.
    std::function<void()> onFirstPress;
    /// Where the window's own lines go (no display, no window); the game's lines go to its platform's log.
    eng::Log log;
};

/// Plays the runtime in a resizable portrait window until it is closed. The runtime's screen is the
/// window's drawable size in pixels, so the layout is letterboxed and sharp on high-DPI screens.
/// Mouse and touch become pointer events; F11 and Alt+Enter switch fullscreen on and off. When
/// nothing moves, the loop sleeps on input until the next timed thing is due or a looping
/// animation's next redraw; while the window is hidden, minimised or unfocused nothing is drawn
/// and animations wait. Returns 0, or 1 with a log line when no window can be opened.
int runDesktop(eng::Runtime& runtime, const DesktopOptions& options = {});
/// As above, for the runtime that `load` makes. It is made on a second thread while the window and
/// its GL context open (most of a start), and the loop waits for it before the first frame. What
/// `load` throws comes out of runDesktop once the window is closed again.
int runDesktop(const std::function<eng::Runtime&()>& load, const DesktopOptions& options = {});
/// Before any GL context and any other thread: how many threads Mesa's software rasteriser may
/// split a frame among, unless the player's LP_NUM_THREADS says. Drivers with a GPU never read it.
void limitSoftwareRasterThreads();

/// Draws a draw list with SDL's software renderer into an image of the given size.
png::Image renderDrawList(const eng::DrawList& list, int width, int height);
/// Draws the runtime's current frame at the given pixel size with SDL's software renderer, no display
/// needed. The runtime's screen size is left at that size.
png::Image renderFrame(eng::Runtime& runtime, int width, int height);
/// renderFrame, written as a PNG. False (with a log line) when the file cannot be written.
bool renderScreenshot(eng::Runtime& runtime, const std::filesystem::path& png, int width = 540, int height = 960);

}  // namespace sdl
