#pragma once
#include <SDL.h>

namespace sdl {

/// What the window's back buffer holds before a frame is painted into it, and how a painted frame
/// reaches the screen. After a plain swap the back buffer's pixels are undefined, so only what the
/// driver promises is trusted:
/// - GLX_OML_swap_method (X): a window whose pixel format swaps by copying keeps its back buffer as
///   painted after every swap (see askForKeptBackBuffer);
/// - GLX_EXT_buffer_age (X) or EGL_EXT_buffer_age (Wayland, or X through EGL): the driver says how
///   many frames ago the back buffer was painted;
/// - GLX_MESA_copy_sub_buffer (X): a changed rectangle goes to the screen without a swap, which
///   leaves the back buffer as it was painted; a frame changed all over is swapped in.
/// Elsewhere (other drivers, SDL's software renderer) the back buffer is unknown after every swap.
/// Before the window is made: where SDL will draw through GLX on X and the server offers a pixel format
/// whose swaps copy (GLX_OML_swap_method), asks SDL to make the window in that format, so every frame
/// can repaint only what changed and still be shown by a plain present. Does nothing where the player
/// picked the window's visual, or where no such format exists.
void askForKeptBackBuffer();

class BackBuffer {
public:
    enum class Kind {
        Unknown,  // nothing is promised: every frame is painted whole
        Aged,     // the driver tells the back buffer's age
        Kept,     // small changes are shown without a swap; the back buffer keeps its pixels
        Copied,   // every swap copies the back buffer to the screen and leaves it as painted
    };
    /// askDriver false: trusts nothing, as on a driver that promises nothing.
    explicit BackBuffer(SDL_Renderer* renderer, bool askDriver = true);
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    Kind kind() const { return m_kind; }
    /// Presents ago that the back buffer was painted as it is now: 1 when it holds the frame on
    /// screen, 0 when its pixels are unknown.
    int age() const;
    /// Puts the painted back buffer on screen. `changed` is where it differs from the frame on screen
    /// (nullptr: anywhere); with Kept only that rectangle is shown, without a swap.
    void present(const SDL_Rect* changed);
    /// The window's pixels were lost or it changed size: the back buffer's pixels are unknown.
    void forget() { m_keptAge = 0; }

private:
    // GLX's and EGL's own types, without their headers: an X display and a drawable's id; an EGL
    // display and surface.
    using Display = void;
    using Drawable = unsigned long;
    using EglHandle = void*;

    bool askGlx();
    bool swapsByCopying(Display* display, void* gl) const;
    void askEgl();

    SDL_Renderer* m_renderer;
    Kind m_kind = Kind::Unknown;
    void* m_library = nullptr;  // the GL or EGL library SDL loaded, held while its functions are used
    Display* (*m_currentDisplay)() = nullptr;
    Drawable (*m_currentDrawable)() = nullptr;
    void (*m_queryDrawable)(Display*, Drawable, int, unsigned int*) = nullptr;
    void (*m_copySubBuffer)(Display*, Drawable, int, int, int, int) = nullptr;
    EglHandle (*m_eglDisplay)() = nullptr;
    EglHandle (*m_eglSurface)(int) = nullptr;
    unsigned int (*m_eglQuerySurface)(EglHandle, EglHandle, int, int*) = nullptr;
    int m_keptAge = 0;
};

}  // namespace sdl
