#pragma once
#include <SDL.h>

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace sdl {

/// Triangles for SDL_RenderGeometry. Every shape gets a one-pixel feathered rim: the solid part is
/// inset by half a pixel and a ring of quads fades from full alpha to zero half a pixel outside, so
/// edges look antialiased on any renderer, the software one included.
class ShapeMesh {
public:
    void clear() {
        m_vertices.clear();
        m_indices.clear();
    }
    bool empty() const { return m_indices.empty(); }
    const std::vector<SDL_Vertex>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }

    void circle(eng::Vec2 center, float radius, eng::Color color);
    void ring(eng::Vec2 center, float radius, float width, eng::Color color);
    /// `EdgeOnly`: the soft rim and the corners, for a caller that fills the rest itself.
    enum class Fill { Whole, EdgeOnly };
    void roundRect(eng::Vec2 center, eng::Vec2 size, float corner, eng::Color color, Fill fill = Fill::Whole);
    void star(eng::Vec2 center, float outer, float inner, int points, eng::Color color);
    /// A thick line with round joins and caps; the arcs get `cornerVertices` / `capVertices` extra
    /// points, so zero gives bevelled joins and flat ends, as a track line's counts mean.
    void polyline(const std::vector<eng::Vec2>& points, float width, int cornerVertices, int capVertices,
                  eng::Color color);
    void add(const eng::DrawCmd& cmd);
    /// A textured rectangle, tinted: a glyph from the atlas.
    void quad(const SDL_FRect& at, const SDL_FRect& uv, eng::Color color);
    /// Where shapes sample the batch's texture: a white texel, so one batch holds shapes and text.
    void setSolidTexel(SDL_FPoint texel) { m_solid = texel; }

    /// Points on a circle for a radius in pixels: enough that no chord strays a quarter pixel.
    static int circleSegments(float radius);

private:
    struct Edge {
        eng::Vec2 point;   // on the shape's true boundary
        eng::Vec2 normal;  // unit, pointing out of the shape
    };
    int vertex(eng::Vec2 p, eng::Color c, float alpha);
    // The feathered rim along a closed boundary, and the solid inset points it returns.
    std::vector<int> rim(const std::vector<Edge>& boundary, eng::Color color);
    void fan(int centerIndex, const std::vector<int>& loop);
    // A convex quad of solid colour, corners in order around it.
    void solidQuad(std::array<int, 4> corners, eng::Color color);

    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    SDL_FPoint m_solid{0.0f, 0.0f};
};

}  // namespace sdl
