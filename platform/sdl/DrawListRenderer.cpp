#include "platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// An opaque square-cornered box over the whole of `region` hides everything drawn before it.
bool hidesAll(const eng::DrawCmd& cmd, const eng::Box& region) {
    if (cmd.kind != eng::DrawCmd::Kind::RoundRect || cmd.corner > 0.0f || channel(cmd.color.a) != 255) return false;
    return cmd.center.x - 0.5f * cmd.size.x <= region.left && cmd.center.x + 0.5f * cmd.size.x >= region.right &&
           cmd.center.y - 0.5f * cmd.size.y <= region.top && cmd.center.y + 0.5f * cmd.size.y >= region.bottom;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontDir, eng::Log log)
    : m_renderer(renderer), m_text(renderer, fontDir, std::move(log)) {}

void DrawListRenderer::paint(const eng::DrawList& list, const SDL_Rect* area) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    const eng::Box painted = area ? eng::Box{static_cast<float>(area->x), static_cast<float>(area->y),
                                             static_cast<float>(area->x + area->w), static_cast<float>(area->y + area->h)}
                                  : eng::Box{0.0f, 0.0f, static_cast<float>(std::max(w, static_cast<int>(list.screenSize.x))),
                                             static_cast<float>(std::max(h, static_cast<int>(list.screenSize.y)))};
    // A backdrop that fills the window becomes the clear: what lies under it is never seen, and a
    // software rasteriser would otherwise blend every pixel of it again.
    std::size_t first = 0;
    eng::Color clear = list.clear;
    for (std::size_t i = list.cmds.size(); i-- > 0;)
        if (hidesAll(list.cmds[i], painted)) {
            first = i + 1;
            clear = list.cmds[i].color;
            break;
        }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, channel(clear.r), channel(clear.g), channel(clear.b), 255);
    if (area) {
        SDL_RenderSetClipRect(m_renderer, area);
        SDL_RenderFillRect(m_renderer, area);
    } else {
        SDL_RenderClear(m_renderer);
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_text.prepare(list.cmds);
    m_mesh.clear();
    m_mesh.setSolidTexel(m_text.solidTexel());
    // Shapes go untextured and glyphs sample the atlas, in runs that keep the list's order: a fill
    // that samples nothing costs a software rasteriser far less per pixel, and a card no more.
    bool textRun = false;
    for (std::size_t i = first; i < list.cmds.size(); ++i) {
        const eng::DrawCmd& cmd = list.cmds[i];
        if (area && !eng::bounds(cmd).overlaps(painted)) continue;
        const bool text = cmd.kind == eng::DrawCmd::Kind::Text;
        if (text != textRun) {
            flush(textRun);
            textRun = text;
        }
        if (text)
            m_text.addText(cmd, m_mesh);
        else
            m_mesh.add(cmd);
    }
    flush(textRun);
    if (area) SDL_RenderSetClipRect(m_renderer, nullptr);
}

void DrawListRenderer::flush(bool text) {
    if (m_mesh.empty()) return;
    SDL_RenderGeometry(m_renderer, text ? m_text.texture() : nullptr, m_mesh.vertices().data(),
                       static_cast<int>(m_mesh.vertices().size()), m_mesh.indices().data(),
                       static_cast<int>(m_mesh.indices().size()));
    m_mesh.clear();
}

}  // namespace sdl
