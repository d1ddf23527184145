#pragma once
#include <SDL.h>

#include <filesystem>

#include "engine/render/DrawList.h"
#include "platform/sdl/ShapeMesh.h"
#include "platform/sdl/GlyphAtlas.h"

namespace sdl {

/// Draws an engine draw list with an SDL renderer: shapes as antialiased triangle meshes and text as
/// quads from the glyph atlas, all in one batch in the list's order. Does not present.
class DrawListRenderer {
public:
    explicit DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontDir = QUILLORN_FONT_DIR);
    void draw(const eng::DrawList& list);
    GlyphAtlas& text() { return m_text; }

private:
    SDL_Renderer* m_renderer;
    GlyphAtlas m_text;
    ShapeMesh m_mesh;
};

/// True when two frames would draw the same pixels; lets the window skip redrawing a still scene.
bool sameFrame(const eng::DrawList& a, const eng::DrawList& b);

}  // namespace sdl
