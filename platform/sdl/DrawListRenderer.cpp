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

}  // namespace sdl
