#include "platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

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

bool sameFrame(const eng::DrawList& a, const eng::DrawList& b) {
    return a.clear == b.clear && a.screenSize == b.screenSize &&
           std::equal(a.cmds.begin(), a.cmds.end(), b.cmds.begin(), b.cmds.end(), sameCmd);
}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontDir)
    : m_renderer(renderer), m_text(renderer, fontDir) {}

void DrawListRenderer::draw(const eng::DrawList& list) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, channel(list.clear.r), channel(list.clear.g), channel(list.clear.b), 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_text.prepare(list.cmds);
    m_mesh.clear();
    m_mesh.setSolidTexel(m_text.solidTexel());
    for (const eng::DrawCmd& cmd : list.cmds) {
        if (cmd.kind == eng::DrawCmd::Kind::Text)
            m_text.addText(cmd, m_mesh);
        else
            m_mesh.add(cmd);
    }
    if (m_mesh.empty()) return;
    // One call for the whole frame: shapes sample the atlas's white corner, glyphs their own cells.
    SDL_RenderGeometry(m_renderer, m_text.texture(), m_mesh.vertices().data(), static_cast<int>(m_mesh.vertices().size()),
                       m_mesh.indices().data(), static_cast<int>(m_mesh.indices().size()));
}

}  // namespace sdl
