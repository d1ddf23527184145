#include "platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace sdl {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool sameCmd(const eng::DrawCmd& a, const eng::DrawCmd& b) {
    return a.kind == b.kind && a.color == b.color && a.center == b.center && a.size == b.size &&
           a.radius == b.radius && a.corner == b.corner && a.width == b.width && a.innerRadius == b.innerRadius &&
           a.starPoints == b.starPoints && a.cornerVertices == b.cornerVertices && a.capVertices == b.capVertices &&
           a.points == b.points && a.text == b.text && a.fontSize == b.fontSize && a.bold == b.bold &&
           a.alignLeft == b.alignLeft;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontDir)
    : m_renderer(renderer), m_text(renderer, fontDir) {}

DrawListRenderer::~DrawListRenderer() {
    if (m_canvas) SDL_DestroyTexture(m_canvas);
}

void DrawListRenderer::draw(const eng::DrawList& list) { paint(list, nullptr); }

void DrawListRenderer::paint(const eng::DrawList& list, const SDL_Rect* area) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, channel(list.clear.r), channel(list.clear.g), channel(list.clear.b), 255);
    if (area) {
        SDL_RenderSetClipRect(m_renderer, area);
        SDL_RenderFillRect(m_renderer, area);
    } else {
        SDL_RenderClear(m_renderer);
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    const eng::Box within = area ? eng::Box{static_cast<float>(area->x), static_cast<float>(area->y),
                                            static_cast<float>(area->x + area->w), static_cast<float>(area->y + area->h)}
                                 : eng::Box{};
    m_text.prepare(list.cmds);
    m_mesh.clear();
    m_mesh.setSolidTexel(m_text.solidTexel());
    for (const eng::DrawCmd& cmd : list.cmds) {
        if (area && !eng::bounds(cmd).overlaps(within)) continue;
        if (cmd.kind == eng::DrawCmd::Kind::Text)
            m_text.addText(cmd, m_mesh);
        else
            m_mesh.add(cmd);
    }
    if (!m_mesh.empty()) {
        // One call for the whole frame: shapes sample the atlas's white corner, glyphs their own cells.
        SDL_RenderGeometry(m_renderer, m_text.texture(), m_mesh.vertices().data(), static_cast<int>(m_mesh.vertices().size()),
                           m_mesh.indices().data(), static_cast<int>(m_mesh.indices().size()));
    }
    if (area) SDL_RenderSetClipRect(m_renderer, nullptr);
}

std::optional<SDL_Rect> changedArea(const eng::DrawList& next, const eng::DrawList& shown) {
    const SDL_Rect whole{0, 0, static_cast<int>(next.screenSize.x), static_cast<int>(next.screenSize.y)};
    if (next.clear != shown.clear || next.screenSize != shown.screenSize) return whole;
    // What the two lists share at their start and their end is drawn alike; the rest changed.
    const std::size_t n = next.cmds.size(), m = shown.cmds.size();
    std::size_t head = 0;
    while (head < n && head < m && sameCmd(next.cmds[head], shown.cmds[head])) ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && sameCmd(next.cmds[n - 1 - tail], shown.cmds[m - 1 - tail])) ++tail;
    eng::Box changed;
    for (std::size_t i = head; i < n - tail; ++i) changed = changed.united(eng::bounds(next.cmds[i]));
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

bool DrawListRenderer::drawChanges(const eng::DrawList& next, const eng::DrawList* shown) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    SDL_Rect changed{0, 0, w, h};
    if (shown) {
        const std::optional<SDL_Rect> area = changedArea(next, *shown);
        if (!area) return false;
        changed = *area;
    }
    // Most of the screen changed: paint it straight onto the screen, which leaves the canvas behind.
    if (static_cast<long>(changed.w) * changed.h * 2 > static_cast<long>(w) * h) {
        draw(next);
        m_canvasCurrent = false;
        return true;
    }
    if (!m_canvas || m_canvasW != w || m_canvasH != h) {
        if (m_canvas) SDL_DestroyTexture(m_canvas);
        m_canvas = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        m_canvasW = w;
        m_canvasH = h;
        m_canvasCurrent = false;
        if (!m_canvas) {  // no render targets here: every frame is painted whole
            draw(next);
            return true;
        }
        SDL_SetTextureBlendMode(m_canvas, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(m_renderer, m_canvas);
    paint(next, m_canvasCurrent ? &changed : nullptr);
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, m_canvas, nullptr, nullptr);
    m_canvasCurrent = true;
    return true;
}

}  // namespace sdl
