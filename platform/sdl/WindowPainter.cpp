/*
 * Repaints as little of the window as the change between two draw lists allows. show finds the
 * changed rectangle and then takes one of three ways: a whole repaint when more than half changed,
 * a lasting canvas texture when the back buffer's content is unknown, or a partial repaint widened
 * by what an older back buffer missed. The history of changed rectangles, the canvas and its
 * current flag must stay in step with what was presented, so a new output size resets them all.
 */
#include "platform/sdl/WindowPainter.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

// Driver back buffers are at most a few frames old (double or triple buffering).
constexpr std::size_t kRecentFrames = 4;

// Compares exactly, field by field. A field of DrawCmd that affects the picture must be listed
// here, or a change to it would not be repainted.
bool sameCmd(const eng::DrawCmd& a, const eng::DrawCmd& b) {
    return a.kind == b.kind && a.color == b.color && a.center == b.center && a.size == b.size &&
           a.radius == b.radius && a.corner == b.corner && a.width == b.width && a.innerRadius == b.innerRadius &&
           a.starPoints == b.starPoints && a.cornerVertices == b.cornerVertices && a.capVertices == b.capVertices &&
           a.points == b.points && a.text == b.text && a.fontSize == b.fontSize && a.bold == b.bold &&
           a.alignLeft == b.alignLeft;
}

SDL_Rect united(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

bool mostOf(const SDL_Rect& area, int w, int h) { return static_cast<long>(area.w) * area.h * 2 > static_cast<long>(w) * h; }

}  // namespace

std::optional<SDL_Rect> changedArea(const eng::DrawList& next, const eng::DrawList& shown) {
    const SDL_Rect whole{0, 0, static_cast<int>(next.screenSize.x), static_cast<int>(next.screenSize.y)};
    if (next.clear != shown.clear || next.screenSize != shown.screenSize) return whole;
    // What the two lists share at their start and their end is drawn alike; the rest changed.
    const std::size_t n = next.cmds.size(), m = shown.cmds.size();
    std::size_t head = 0;
    while (head < n && head < m && sameCmd(next.cmds[head], shown.cmds[head])) ++head;
    // The limits n - head and m - head stop a command from counting in both runs. For A B X C
    // after A B C, head is 2 and tail 1, so only X is left as changed.
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && sameCmd(next.cmds[n - 1 - tail], shown.cmds[m - 1 - tail])) ++tail;
    eng::Box changed;
    for (std::size_t i = head; i < n - tail; ++i) changed = changed.united(eng::bounds(next.cmds[i]));
    // The old commands count too, since the place something has left must be repainted as well.
    for (std::size_t i = head; i < m - tail; ++i) changed = changed.united(eng::bounds(shown.cmds[i]));
    if (changed.empty()) return std::nullopt;
    // Whole pixels, a pixel more on each side for rounding.
    const int left = std::max(0, static_cast<int>(std::floor(changed.left)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(changed.top)) - 1);
    const int right = std::min(whole.w, static_cast<int>(std::ceil(changed.right)) + 1);
    const int bottom = std::min(whole.h, static_cast<int>(std::ceil(changed.bottom)) + 1);
    if (right <= left || bottom <= top) return std::nullopt;
    return SDL_Rect{left, top, right - left, bottom - top};
}

// Joins this frame's change with those of the age - 1 frames before it, newest first in recent:
// age 3 adds recent[0] and recent[1]. No result means the buffer's content is unknown or older
// than the history, and the caller paints everything.
std::optional<SDL_Rect> staleArea(const SDL_Rect& changed, const std::deque<SDL_Rect>& recent, int age) {
    // Age 1 is the frame on screen: only this frame's change is missing from it.
    if (age < 1 || static_cast<std::size_t>(age - 1) > recent.size()) return std::nullopt;
    SDL_Rect stale = changed;
    for (int i = 0; i + 1 < age; ++i) stale = united(stale, recent[static_cast<std::size_t>(i)]);
    return stale;
}

WindowPainter::WindowPainter(SDL_Renderer* renderer, bool askDriver, eng::Log log)
    : m_renderer(renderer), m_painter(renderer, QUILLORN_FONT_DIR, std::move(log)), m_back(renderer, askDriver) {}

WindowPainter::~WindowPainter() {
    if (m_canvas) SDL_DestroyTexture(m_canvas);
}

bool WindowPainter::show(const eng::DrawList& next, const eng::DrawList* shown) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (w != m_w || h != m_h) {  // a new size: nothing painted before fits
        m_w = w;
        m_h = h;
        m_recent.clear();
        m_back.forget();
        m_canvasCurrent = false;
        if (m_canvas) SDL_DestroyTexture(m_canvas);
        m_canvas = nullptr;
    }
    const SDL_Rect whole{0, 0, w, h};
    SDL_Rect changed = whole;
    if (shown) {
        const std::optional<SDL_Rect> area = changedArea(next, *shown);
        // Nothing is presented or recorded here, so the history holds presented frames only, which
        // is what the buffer age counts.
        if (!area) return false;
        changed = *area;
    }
    const bool most = mostOf(changed, w, h);
    if (most) {
        m_painter.draw(next);
        // This frame bypassed the canvas, so the next use of the canvas has to paint it whole.
        m_canvasCurrent = false;
    } else if (m_back.kind() == BackBuffer::Kind::Unknown) {
        paintOnCanvas(next, changed);
    } else {
        const std::optional<SDL_Rect> stale = staleArea(changed, m_recent, m_back.age());
        if (stale && !mostOf(*stale, w, h))
            m_painter.drawArea(next, *stale);
        else
            m_painter.draw(next);
    }
    m_back.present(most ? nullptr : &changed);
    // Stores the change from the previous frame, not the wider area painted, because staleArea
    // joins these steps itself.
    m_recent.push_front(changed);
    if (m_recent.size() > kRecentFrames) m_recent.pop_back();
    return true;
}

void WindowPainter::paintOnCanvas(const eng::DrawList& next, const SDL_Rect& changed) {
    if (!m_canvas) {
        m_canvas = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_w, m_h);
        m_canvasCurrent = false;
        if (!m_canvas) {  // no render targets here: every frame is painted whole
            m_painter.draw(next);
            return;
        }
        // The copy must replace the window's pixels, not blend with whatever the back buffer held.
        SDL_SetTextureBlendMode(m_canvas, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(m_renderer, m_canvas);
    if (m_canvasCurrent)
        m_painter.drawArea(next, changed);
    else
        m_painter.draw(next);
    // The target goes back to the window first, as a texture cannot be copied onto itself. The
    // whole canvas is then copied, since no part of the back buffer can be relied on.
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, m_canvas, nullptr, nullptr);
    m_canvasCurrent = true;
}

}  // namespace sdl
