#pragma once
#include <SDL.h>

#include <filesystem>
#include <optional>

#include "engine/render/DrawList.h"
#include "platform/sdl/ShapeMesh.h"
#include "platform/sdl/GlyphAtlas.h"

namespace sdl {

/// Draws an engine draw list with an SDL renderer: shapes as antialiased triangle meshes and text as
/// quads from the glyph atlas, all in one batch in the list's order. Does not present.
class DrawListRenderer {
public:
    explicit DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontDir = QUILLORN_FONT_DIR);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Paints the whole list onto the current target.
    void draw(const eng::DrawList& list);
    /// A window's frame: repaints only the part of the screen where `next` differs from `shown`, the
    /// frame painted last (all of it without one), in a canvas kept between frames, and copies the
    /// canvas to the screen. A frame that changes most of the screen is painted straight onto it.
    /// False when nothing changed and nothing was drawn.
    bool drawChanges(const eng::DrawList& next, const eng::DrawList* shown);
    GlyphAtlas& text() { return m_text; }

private:
    void paint(const eng::DrawList& list, const SDL_Rect* area);

    SDL_Renderer* m_renderer;
    GlyphAtlas m_text;
    ShapeMesh m_mesh;
    SDL_Texture* m_canvas = nullptr;
    int m_canvasW = 0, m_canvasH = 0;
    bool m_canvasCurrent = false;
};

/// The screen pixels where two frames may differ, or nothing when they are drawn alike.
std::optional<SDL_Rect> changedArea(const eng::DrawList& next, const eng::DrawList& shown);


}  // namespace sdl
