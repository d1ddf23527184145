#pragma once
#include <SDL.h>

#include <filesystem>

#include "engine/render/DrawList.h"
#include "platform/sdl/ShapeMesh.h"
#include "platform/sdl/TextCache.h"

namespace sdl {

/// Draws an engine draw list with an SDL renderer: shapes as antialiased triangle meshes (batched
/// until the next text run, so order is kept), text through the text cache. Does not present.
class DrawListRenderer {
public:
    explicit DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontDir = QUILLORN_FONT_DIR);
    void draw(const eng::DrawList& list);
    TextCache& text() { return m_text; }

private:
    void flush();

    SDL_Renderer* m_renderer;
    TextCache m_text;
    ShapeMesh m_mesh;
};

/// True when two frames would draw the same pixels; lets the window skip redrawing a still scene.
bool sameFrame(const eng::DrawList& a, const eng::DrawList& b);

}  // namespace sdl
