#pragma once
#include <SDL.h>

#include <filesystem>

#include "engine/render/DrawList.h"
#include "platform/sdl/ShapeMesh.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/PictureCache.h"

namespace sdl {

/// Draws an engine draw list with an SDL renderer: shapes as antialiased triangle meshes and text as
/// quads from the glyph atlas, in the list's order. Does not present.
class DrawListRenderer {
public:
    explicit DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontDir = QUILLORN_FONT_DIR,
                              eng::Log log = {});
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Paints the whole list onto the current target.
    void draw(const eng::DrawList& list) { paint(list, nullptr); }
    /// Repaints one rectangle of the current target as the list draws it, and leaves the rest.
    void drawArea(const eng::DrawList& list, const SDL_Rect& area) { paint(list, &area); }
    GlyphAtlas& text() { return m_text; }

    PictureCache& pictures() { return m_pictures; }

private:
    enum class Run { Shapes, Glyphs, Pictures };
    void paint(const eng::DrawList& list, const SDL_Rect* area);
    static eng::Box screenBox(const eng::DrawList& list, const DrawGroup& group);
    void paintPictures(const eng::DrawList& list, const std::vector<DrawGroup>& groups,
                       const std::vector<const SDL_Rect*>& cells, const std::vector<std::size_t>& fresh);
    void add(const eng::DrawCmd& cmd);
    void switchRun(Run run);
    // Hands the triangles gathered so far to the renderer, with the texture the run samples.
    void flush();

    SDL_Renderer* m_renderer;
    GlyphAtlas m_text;
    PictureCache m_pictures;
    ShapeMesh m_mesh;
    Run m_run = Run::Shapes;
};

}  // namespace sdl
