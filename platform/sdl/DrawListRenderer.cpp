#include "platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <array>
#include <optional>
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

// The pixels an opaque square-cornered box covers whole, as two rectangles that leave out the four
// corner pixels its rim may only partly cover; nothing when it covers no whole pixels.
std::optional<std::array<SDL_Rect, 2>> solidPixels(const eng::DrawCmd& cmd) {
    if (cmd.kind != eng::DrawCmd::Kind::RoundRect || cmd.corner > 0.0f || channel(cmd.color.a) != 255) return std::nullopt;
    const int left = static_cast<int>(std::ceil(cmd.center.x - 0.5f * cmd.size.x));
    const int top = static_cast<int>(std::ceil(cmd.center.y - 0.5f * cmd.size.y));
    const int right = static_cast<int>(std::floor(cmd.center.x + 0.5f * cmd.size.x));
    const int bottom = static_cast<int>(std::floor(cmd.center.y + 0.5f * cmd.size.y));
    if (right - left < 3 || bottom - top < 3) return std::nullopt;
    return std::array<SDL_Rect, 2>{SDL_Rect{left + 1, top, right - left - 2, bottom - top},
                                   SDL_Rect{left, top + 1, right - left, bottom - top - 2}};
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontDir, eng::Log log)
    : m_renderer(renderer), m_text(renderer, fontDir, std::move(log)), m_pictures(renderer) {}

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
    m_text.prepare(list.cmds);
    // Small groups seen before are drawn from their pictures; new pictures are painted first, while
    // nothing of this frame is queued for the target yet.
    const std::vector<DrawGroup> groups = groupCommands(list.cmds, first, PictureCache::kMaxGroupSide);
    m_pictures.nextFrame();
    std::vector<const SDL_Rect*> cells(groups.size(), nullptr);
    std::vector<std::size_t> fresh;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (area && !screenBox(list, groups[g]).overlaps(painted)) continue;
        bool paintNow = false;
        cells[g] = m_pictures.find(groups[g], paintNow);
        if (paintNow) fresh.push_back(g);
    }
    if (!fresh.empty()) paintPictures(list, groups, cells, fresh);

    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, channel(clear.r), channel(clear.g), channel(clear.b), 255);
    if (area) {
        SDL_RenderSetClipRect(m_renderer, area);
        SDL_RenderFillRect(m_renderer, area);
    } else {
        SDL_RenderClear(m_renderer);
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_mesh.clear();
    m_mesh.setSolidTexel(m_text.solidTexel());
    // Shapes go untextured, glyphs sample their atlas and pictures theirs, in runs that keep the
    // list's order: a fill that samples nothing costs a software rasteriser far less per pixel.
    m_run = Run::Shapes;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const DrawGroup& group = groups[g];
        if (area && !screenBox(list, group).overlaps(painted)) continue;
        if (const SDL_Rect* cell = cells[g]) {
            switchRun(Run::Pictures);
            const float tw = static_cast<float>(PictureCache::kWidth), th = static_cast<float>(m_pictures.height());
            m_mesh.quad({static_cast<float>(group.at.x - 1), static_cast<float>(group.at.y - 1), static_cast<float>(cell->w),
                         static_cast<float>(cell->h)},
                        {static_cast<float>(cell->x) / tw, static_cast<float>(cell->y) / th, static_cast<float>(cell->w) / tw,
                         static_cast<float>(cell->h) / th},
                        eng::Color::hex(0xffffff));
            continue;
        }
        for (std::size_t i = group.begin; i < group.end; ++i) add(placed(list.cmds[i], group, group.at));
    }
    flush();
    if (area) SDL_RenderSetClipRect(m_renderer, nullptr);
}

eng::Box DrawListRenderer::screenBox(const eng::DrawList& list, const DrawGroup& group) {
    if (group.key.empty()) return eng::bounds(list.cmds[group.begin]);
    // Drawn at its whole pixel: up to half a pixel from where the commands say.
    return {static_cast<float>(group.at.x) - 1.0f, static_cast<float>(group.at.y) - 1.0f,
            static_cast<float>(group.at.x) + group.size.x + 1.0f, static_cast<float>(group.at.y) + group.size.y + 1.0f};
}

void DrawListRenderer::add(const eng::DrawCmd& cmd) {
    if (const auto solid = solidPixels(cmd)) {
        // An opaque box's inside is filled straight, which a software rasteriser does without
        // reading what lies under it; only its soft edge and corners are blended.
        flush();
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, channel(cmd.color.r), channel(cmd.color.g), channel(cmd.color.b), 255);
        SDL_RenderFillRects(m_renderer, solid->data(), 2);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        switchRun(Run::Shapes);
        m_mesh.roundRect(cmd.center, cmd.size, cmd.corner, cmd.color, ShapeMesh::Fill::EdgeOnly);
        return;
    }
    if (cmd.kind == eng::DrawCmd::Kind::Text) {
        switchRun(Run::Glyphs);
        m_text.addText(cmd, m_mesh);
    } else {
        switchRun(Run::Shapes);
        m_mesh.add(cmd);
    }
}

void DrawListRenderer::paintPictures(const eng::DrawList& list, const std::vector<DrawGroup>& groups,
                                     const std::vector<const SDL_Rect*>& cells, const std::vector<std::size_t>& fresh) {
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, m_pictures.texture());
    m_mesh.clear();
    m_mesh.setSolidTexel(m_text.solidTexel());
    m_run = Run::Shapes;
    for (std::size_t g : fresh) {
        const SDL_Rect& cell = *cells[g];
        SDL_RenderSetClipRect(m_renderer, &cell);
        // Blending onto clear texels leaves each colour multiplied by its coverage, as the
        // picture's own blend mode expects.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
        SDL_RenderFillRect(m_renderer, &cell);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        for (std::size_t i = groups[g].begin; i < groups[g].end; ++i)
            add(placed(list.cmds[i], groups[g], {cell.x + 1, cell.y + 1}));
        flush();
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderTarget(m_renderer, target);
}

void DrawListRenderer::switchRun(Run run) {
    if (run == m_run) return;
    flush();
    m_run = run;
}

void DrawListRenderer::flush() {
    if (m_mesh.empty()) return;
    SDL_Texture* texture = m_run == Run::Glyphs ? m_text.texture() : m_run == Run::Pictures ? m_pictures.texture() : nullptr;
    SDL_RenderGeometry(m_renderer, texture, m_mesh.vertices().data(),
                       static_cast<int>(m_mesh.vertices().size()), m_mesh.indices().data(),
                       static_cast<int>(m_mesh.indices().size()));
    m_mesh.clear();
}

}  // namespace sdl
