/*
 * Renders glyphs on first use, packs them into a square texture and lays text out as quads that
 * sample it. A frame's text goes through `prepare` first, the one step that may empty or enlarge
 * the atlas; `addText` then turns glyph boxes into coordinates scaled by the current side. Quads
 * still queued from before a reset would sample the wrong texels, so nothing may be waiting to be
 * drawn when `prepare` runs. Font metrics do not depend on the texture and survive a reset.
 */
#include "platform/sdl/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/io/Log.h"
#include "platform/sdl/ShapeMesh.h"

namespace sdl {

namespace {

constexpr int kMaxPixelSize = 1000;
constexpr int kFirstSide = 512;
constexpr int kLargestSide = 4096;
constexpr int kSolid = 4;    // the white block in the top-left corner
constexpr int kPadding = 1;  // empty texels between glyphs

TTF_Font* openFont(const std::filesystem::path& file, const eng::Log& log) {
    // The 32 is only a starting size: `m_fontSize` begins at 0, so the first use of a font sets
    // the size it needs.
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), 32);
    if (!font) log.write("Cannot open font " + file.string() + ": " + TTF_GetError());
    return font;
}

// Next code point of UTF-8 text; a broken sequence reads as U+FFFD and moves on by one byte.
char32_t nextCode(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
    if (extra == 0) {
        ++i;
        return b;
    }
    // The last continuation byte must lie inside the text, so a sequence cut off by the end is
    // never read past it.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return U'\uFFFD';
    }
    // The shift keeps just the lead byte's payload bits. For the bytes C3 A9, 0xC3 & 0x1f is 3,
    // and (3 << 6) | 0x29 gives 0xE9.
    char32_t code = b & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
        // Stepping one byte, not the whole claimed length, keeps the good character after a broken
        // one: C3 41 reads as U+FFFD and then 'A'.
        if ((byte(i + static_cast<std::size_t>(k)) & 0xc0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        code = (code << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3f);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return code;
}

// Visits at least once: empty text is one empty line, and a trailing newline adds an empty last
// line.
template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

}  // namespace

// The cap also keeps the glyph key sound: size and bold share its low 16 bits, and 1000 * 2 + 1 =
// 2001 fits there without touching the code point.
int textPixelSize(const eng::DrawCmd& cmd) { return std::min(kMaxPixelSize, static_cast<int>(std::lround(cmd.fontSize))); }

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, const std::filesystem::path& fontDir, eng::Log log)
    : m_renderer(renderer), m_log(std::move(log)) {
    // SDL2_ttf is started only if nobody has yet, and `m_ttfStarted` remembers it, so the
    // destructor shuts down only what was started here.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            m_log.write(std::string("Text is off: ") + TTF_GetError());
        } else {
            m_ttfStarted = true;
        }
    }
    if (TTF_WasInit()) {
        m_regular = openFont(fontDir / "OpenSans-Regular.ttf", m_log);
        m_bold = openFont(fontDir / "OpenSans-Bold.ttf", m_log);
    }
    reset(kFirstSide);
}

// The renderer must still exist here, as destroying it frees its textures too. Fonts are closed
// before SDL2_ttf quits.
GlyphAtlas::~GlyphAtlas() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_regular) TTF_CloseFont(m_regular);
    if (m_bold) TTF_CloseFont(m_bold);
    if (m_ttfStarted) TTF_Quit();
}

// Empties the atlas. The same side reuses the texture and overwrites it whole; another side
// replaces it, so pointers from `texture()` and `glyph()` must not be kept across a call.
void GlyphAtlas::reset(int side) {
    if (m_texture && side != m_side) {
        SDL_DestroyTexture(m_texture);
        m_texture = nullptr;
    }
    m_side = side;
    if (!m_texture) {
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
        if (!m_texture) {
            m_log.write(std::string("No glyph texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        // Glyphs are drawn at their rendered size on whole pixels, one texel to a pixel, so
        // nearest sampling keeps them sharp and out of their neighbours.
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
    }
    // Transparent white everywhere, so a sample that strays over a glyph's rim keeps its colour.
    std::vector<Uint32> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0x00ffffffu);
    for (int y = 0; y < kSolid; ++y)
        for (int x = 0; x < kSolid; ++x) pixels[static_cast<std::size_t>(y * side + x)] = 0xffffffffu;
    SDL_UpdateTexture(m_texture, nullptr, pixels.data(), side * 4);
    m_glyphs.clear();
    // The first shelf starts right of the white block and counts as at least as tall, so the next
    // shelf begins below the block.
    m_shelfX = kSolid + kPadding;
    m_shelfY = 0;
    m_shelfH = kSolid;
    m_full = false;
}

SDL_FPoint GlyphAtlas::solidTexel() const {
    // The middle of the white block, away from its edges: with a side of 512 that is 2 / 512.
    const float at = 0.5f * kSolid / static_cast<float>(std::max(1, m_side));
    return {at, at};
}

// Either font stands in for the other; null only when neither opened.
TTF_Font* GlyphAtlas::font(bool bold) const { return bold && m_bold ? m_bold : (m_regular ? m_regular : m_bold); }

const GlyphAtlas::Metrics* GlyphAtlas::metrics(int pixelSize, bool bold) {
    const int k = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = m_metrics.find(k); it != m_metrics.end()) return &it->second;
    TTF_Font* f = font(bold);
    // The slot follows the font really used: bold text that falls back to the regular font must
    // track the regular font's size.
    const int which = f == m_bold ? 1 : 0;
    if (!f) return nullptr;
    if (m_fontSize[which] != pixelSize) {
        if (TTF_SetFontSize(f, pixelSize) != 0) return nullptr;
        m_fontSize[which] = pixelSize;
    }
    Metrics m;
    m.ascent = TTF_FontAscent(f);
    m.height = TTF_FontHeight(f);
    m.lineSkip = TTF_FontLineSkip(f);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // The height of an 'H' above the baseline, or seven tenths of the size when it cannot be
    // measured: 14 for size 20.
    m.capHeight = TTF_GlyphMetrics32(f, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0 ? maxY : pixelSize * 7 / 10;
    // Map elements stay put when others are added, so `addText` can hold this pointer while it
    // looks up glyphs.
    return &m_metrics.emplace(k, m).first->second;
}

// Takes the next free spot on the current shelf or opens a new one. With a side of 512, a 20 wide
// glyph at x 500 would end at 520, so it moves to a new shelf. On failure the shelf may already
// have moved on; the caller then marks the atlas full until a reset.
bool GlyphAtlas::place(int w, int h, SDL_Rect& out) {
    if (w + kPadding > m_side || h + kPadding > m_side) return false;
    if (m_shelfX + w > m_side) {
        m_shelfY += m_shelfH + kPadding;
        m_shelfX = 0;
        m_shelfH = 0;
    }
    if (m_shelfY + h > m_side) return false;
    out = {m_shelfX, m_shelfY, w, h};
    m_shelfX += w + kPadding;
    m_shelfH = std::max(m_shelfH, h);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(char32_t code, int pixelSize, bool bold) {
    const std::uint64_t k = key(code, pixelSize, bold);
    if (auto it = m_glyphs.find(k); it != m_glyphs.end()) return &it->second;
    if (m_full || !m_texture || !metrics(pixelSize, bold)) return nullptr;
    TTF_Font* f = font(bold);
    const int which = f == m_bold ? 1 : 0;
    // `metrics` may have answered from its cache and left the font at another size, so the size is
    // checked again.
    if (m_fontSize[which] != pixelSize) {
        if (TTF_SetFontSize(f, pixelSize) != 0) return nullptr;
        m_fontSize[which] = pixelSize;
    }
    if (!TTF_GlyphIsProvided32(f, code)) code = U'?';
    Glyph g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    TTF_GlyphMetrics32(f, code, &minX, &maxX, &minY, &maxY, &g.advance);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(f, code, SDL_Color{255, 255, 255, 255});
    if (surface) {
        // In this format the alpha is the top byte of each 32-bit pixel, which the lambda below
        // relies on.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = argb;
    }
    if (surface) {
        // The inked part only: a glyph's surface is a whole line tall.
        const auto alpha = [&](int x, int y) {
            const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
            return reinterpret_cast<const Uint32*>(row)[x] >> 24;
        };
        // The bounds start inside out, so a glyph without ink keeps x1 below x0, gets no box and
        // is cached with its advance alone.
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (alpha(x, y) != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 >= x0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            if (!place(w, h, g.box)) {
                SDL_FreeSurface(surface);
                // The glyph is not cached; the flag stops further rendering and tells `prepare` to
                // start over.
                m_full = true;
                return nullptr;
            }
            // Colour stays white and coverage goes into alpha, so the vertex colour alone decides
            // the tint.
            std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels[static_cast<std::size_t>(y * w + x)] = (alpha(x0 + x, y0 + y) << 24) | 0x00ffffffu;
            SDL_UpdateTexture(m_texture, &g.box, pixels.data(), w * 4);
            // A one-glyph line starts its pen where a glyph reaching left of it still fits.
            g.left = x0 - std::max(0, -minX);
            g.top = y0;
        }
        SDL_FreeSurface(surface);
    }
    return &m_glyphs.emplace(k, g).first->second;
}

// If even the largest side cannot hold the frame's glyphs, those that fitted stay usable,
// `addText` skips the others, and the next call starts over because `m_full` is still set.
void GlyphAtlas::prepare(const std::vector<eng::DrawCmd>& cmds) {
    if (!hasFont() || !m_texture) return;
    const auto addAll = [&] {
        for (const eng::DrawCmd& cmd : cmds) {
            if (cmd.kind != eng::DrawCmd::Kind::Text || cmd.text.empty() || cmd.fontSize < 1.0f) continue;
            const int size = textPixelSize(cmd);
            for (std::size_t i = 0; i < cmd.text.size();) {
                const char32_t code = nextCode(cmd.text, i);
                if (code != U'\n') glyph(code, size, cmd.bold);
                if (m_full) return false;
            }
        }
        return true;
    };
    if (addAll()) return;
    // Full: start over with this frame's glyphs alone, in a larger texture while they need it.
    reset(m_side);
    while (!addAll() && m_side < kLargestSide) reset(m_side * 2);
}

void GlyphAtlas::addText(const eng::DrawCmd& cmd, ShapeMesh& mesh) {
    if (!m_texture || cmd.text.empty() || cmd.color.a <= 0.0f || cmd.fontSize < 1.0f) return;
    const int size = textPixelSize(cmd);
    const Metrics* m = metrics(size, cmd.bold);
    if (!m) return;
    // Sums the advances. A glyph that is unavailable adds nothing, just as the drawing loop below
    // leaves the pen where it is.
    const auto lineWidth = [&](std::string_view line) {
        int w = 0;
        for (std::size_t i = 0; i < line.size();)
            if (const Glyph* g = glyph(nextCode(line, i), size, cmd.bold)) w += g->advance;
        return w;
    };
    // The text is measured before anything is placed, as centring needs the line count and widest
    // line. For one line centred at y 100 with ascent 26 and capitals 18 tall, the top is 100 - 26
    // + 9 = 83, the baseline 109, and the capitals span 91 to 109.
    int lines = 0, blockWidth = 0;
    forEachLine(cmd.text, [&](std::string_view line) {
        ++lines;
        blockWidth = std::max(blockWidth, lineWidth(line));
    });
    // One line is centred on its capitals, so letters sit in the middle of their tiles; a block of
    // lines is centred as a whole, each line centred in it.
    const float top = lines > 1 ? cmd.center.y - 0.5f * static_cast<float>((lines - 1) * m->lineSkip + m->height)
                                : cmd.center.y - static_cast<float>(m->ascent) + 0.5f * static_cast<float>(m->capHeight);
    // With `alignLeft`, `center.x` is the block's left edge.
    const float blockLeft = cmd.alignLeft ? cmd.center.x : cmd.center.x - 0.5f * static_cast<float>(blockWidth);
    const float inv = 1.0f / static_cast<float>(m_side);
    int row = 0;
    forEachLine(cmd.text, [&](std::string_view line) {
        // Shorter lines are centred in the block even with `alignLeft`: a line of 120 in a block
        // of 200 moves right by 40. Rounding puts the pen on a whole pixel, and whole advances
        // keep it there.
        float pen = std::round(blockLeft + (lines > 1 ? 0.5f * static_cast<float>(blockWidth - lineWidth(line)) : 0.0f));
        const float lineTop = std::round(top) + static_cast<float>(row++ * m->lineSkip);
        for (std::size_t i = 0; i < line.size();) {
            const Glyph* g = glyph(nextCode(line, i), size, cmd.bold);
            if (!g) continue;
            if (g->box.w > 0) {
                // `left` can be negative: at pen 100 a left of -2 starts the box at 98.
                const SDL_FRect at{pen + static_cast<float>(g->left), lineTop + static_cast<float>(g->top),
                                   static_cast<float>(g->box.w), static_cast<float>(g->box.h)};
                const SDL_FRect uv{static_cast<float>(g->box.x) * inv, static_cast<float>(g->box.y) * inv,
                                   static_cast<float>(g->box.w) * inv, static_cast<float>(g->box.h) * inv};
                mesh.quad(at, uv, cmd.color);
            }
            pen += static_cast<float>(g->advance);
        }
    });
}

}  // namespace sdl
