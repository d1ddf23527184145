#include "platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontDir, eng::Log log)
    : m_renderer(renderer), m_text(renderer, fontDir, std::move(log)) {}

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
    // Shapes go untextured and glyphs sample the atlas, in runs that keep the list's order: a fill
    // that samples nothing costs a software rasteriser far less per pixel, and a card no more.
    bool textRun = false;
    for (const eng::DrawCmd& cmd : list.cmds) {
        if (area && !eng::bounds(cmd).overlaps(within)) continue;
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
