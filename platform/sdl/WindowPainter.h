#pragma once
#include <SDL.h>

#include <deque>
#include <optional>

#include "engine/render/DrawList.h"
#include "platform/sdl/BackBuffer.h"
#include "platform/sdl/DrawListRenderer.h"

namespace sdl {

/// A window's frames: each one repaints only the part of the screen where it differs from the frame
/// on screen and presents it. Where the driver says what the back buffer holds, the stale part of the
/// back buffer is painted in place; elsewhere a canvas kept between frames is repainted and copied to
/// the screen whole. A frame that changes most of the screen is painted straight onto it.
class WindowPainter {
public:
    /// askDriver false: trusts nothing of the back buffer (the canvas), as on a driver without help.
    /// Text that cannot be drawn (a missing font) is logged to `log`.
    explicit WindowPainter(SDL_Renderer* renderer, bool askDriver = true, eng::Log log = {});
    ~WindowPainter();
    WindowPainter(const WindowPainter&) = delete;
    WindowPainter& operator=(const WindowPainter&) = delete;

    /// Paints and presents `next`; `shown` is the frame on screen (nullptr: unknown, all is painted).
    /// False when nothing changed and nothing was drawn.
    bool show(const eng::DrawList& next, const eng::DrawList* shown);
    BackBuffer::Kind backBuffer() const { return m_back.kind(); }
    DrawListRenderer& renderer() { return m_painter; }

private:
    void paintOnCanvas(const eng::DrawList& next, const SDL_Rect& changed);

    SDL_Renderer* m_renderer;
    DrawListRenderer m_painter;
    BackBuffer m_back;
    std::deque<SDL_Rect> m_recent;  // what each presented frame changed, the frame on screen first
    int m_w = 0, m_h = 0;
    SDL_Texture* m_canvas = nullptr;
    bool m_canvasCurrent = false;
};

/// The screen pixels where two frames may differ, or nothing when they are drawn alike.
std::optional<SDL_Rect> changedArea(const eng::DrawList& next, const eng::DrawList& shown);
/// The part of a back buffer painted `age` presents ago that the next frame must repaint: what the next
/// frame changes and what the presents since then changed (`recent`, the latest first). Nothing when
/// the back buffer's pixels are unknown (age 0) or older than `recent` remembers.
std::optional<SDL_Rect> staleArea(const SDL_Rect& changed, const std::deque<SDL_Rect>& recent, int age);

}  // namespace sdl
