#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/io/Log.h"
#include "engine/render/DrawList.h"

namespace sdl {

class ShapeMesh;

/// Every glyph the game shows, rendered white by SDL2_ttf at its exact pixel size into one texture
/// and tinted per vertex, so text is a run of quads in the same triangle batch as the shapes. A
/// block of white texels in a corner is what shapes sample. When a frame needs more glyphs than fit,
/// the atlas starts over with only that frame's glyphs, and grows when even those do not fit. A
/// missing font is logged once and text is then simply not drawn.
class GlyphAtlas {
public:
    /// A font that cannot be opened or a texture that cannot be made is logged to `log`.
    GlyphAtlas(SDL_Renderer* renderer, const std::filesystem::path& fontDir, eng::Log log = {});
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// Makes sure every glyph of the frame's text is in the texture; call before `addText`.
    void prepare(const std::vector<eng::DrawCmd>& cmds);
    /// Appends a text command's glyph quads to the mesh.
    void addText(const eng::DrawCmd& cmd, ShapeMesh& mesh);
    SDL_Texture* texture() const { return m_texture; }
    /// Where shapes sample plain white, in texture coordinates.
    SDL_FPoint solidTexel() const;

    bool hasFont() const { return m_regular || m_bold; }
    std::size_t glyphCount() const { return m_glyphs.size(); }
    int side() const { return m_side; }

private:
    struct Glyph {
        SDL_Rect box{};       // in the texture; empty for a blank glyph such as a space
        int left = 0;         // from the pen position to the box's left edge
        int top = 0;          // from the line's top (ascent above the baseline) to the box's top
        int advance = 0;
    };
    struct Metrics {
        int ascent = 0;
        int height = 0;
        int lineSkip = 0;
        int capHeight = 0;
    };
    TTF_Font* font(bool bold) const;
    static std::uint64_t key(char32_t code, int pixelSize, bool bold) {
        return (static_cast<std::uint64_t>(code) << 16) | (static_cast<std::uint64_t>(pixelSize) << 1) | (bold ? 1u : 0u);
    }
    const Metrics* metrics(int pixelSize, bool bold);
    const Glyph* glyph(char32_t code, int pixelSize, bool bold);
    bool place(int w, int h, SDL_Rect& out);
    void reset(int side);

    SDL_Renderer* m_renderer;
    eng::Log m_log;
    TTF_Font* m_regular = nullptr;
    TTF_Font* m_bold = nullptr;
    bool m_ttfStarted = false;
    SDL_Texture* m_texture = nullptr;
    int m_side = 0;
    // Shelf packing: glyphs fill rows left to right; a row is as tall as its tallest glyph.
    int m_shelfX = 0, m_shelfY = 0, m_shelfH = 0;
    bool m_full = false;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
    std::unordered_map<int, Metrics> m_metrics;
    int m_fontSize[2] = {0, 0};  // the size each font is set to now: changing it flushes SDL2_ttf's cache
};

/// The pixel size a text command is rendered at.
int textPixelSize(const eng::DrawCmd& cmd);

}  // namespace sdl
