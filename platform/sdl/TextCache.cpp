/*
 * Draws text commands by copying a cached texture to the renderer. draw rounds the font size, gets
 * the texture from entry, which renders it on first use, then sets the tint and places it. entry
 * stamps what it returns with the current frame number, and endFrame advances that number and
 * compares it with the stamps. The renderer is only borrowed and must outlive the cache, since the
 * textures belong to it.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"

namespace sdl {

namespace {

// Textures not drawn for this many frames go: about two seconds of animation at 60 Hz.
constexpr long kStaleFrames = 120;
// Larger text is drawn at this size, not scaled up to the size asked for.
constexpr int kMaxPixelSize = 1000;

TTF_Font* openFont(const std::filesystem::path& file) {
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), 32);
    if (!font) eng::Log::write("Cannot open font " + file.string() + ": " + TTF_GetError());
    return font;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontDir) : m_renderer(renderer) {
    // Only a TTF_Init made here is paired with TTF_Quit in the destructor, so a library started
    // elsewhere keeps running.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            eng::Log::write(std::string("Text is off: ") + TTF_GetError());
            return;
        }
        m_ttfStarted = true;
    }
    m_regular = openFont(fontDir / "OpenSans-Regular.ttf");
    m_bold = openFont(fontDir / "OpenSans-Bold.ttf");
}

TextCache::~TextCache() {
    for (auto& [key, e] : m_entries) SDL_DestroyTexture(e.texture);
    // Fonts have to be closed before TTF_Quit shuts the library down.
    if (m_regular) TTF_CloseFont(m_regular);
    if (m_bold) TTF_CloseFont(m_bold);
    if (m_ttfStarted) TTF_Quit();
}

// Null means no font or a failed rendering; failures are not stored, so the next draw tries again.
// The pointer stays good until endFrame erases the entry, as map nodes do not move.
TextCache::Entry* TextCache::entry(const std::string& text, int pixelSize, bool bold) {
    const Key key{text, pixelSize, bold};
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        it->second.lastUsedFrame = m_frame;
        return &it->second;
    }
    TTF_Font* font = bold && m_bold ? m_bold : (m_regular ? m_regular : m_bold);
    if (!font || TTF_SetFontSize(font, pixelSize) != 0) return nullptr;
    const bool multiline = text.find('\n') != std::string::npos;
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks lines at newlines only.
    SDL_Surface* surface = multiline ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0)
                                     : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!surface) return nullptr;
    Entry e;
    e.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    e.width = surface->w;
    e.height = surface->h;
    SDL_FreeSurface(surface);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // maxY is the top of the H above the baseline. Without metrics seven tenths of the size is
    // used, so 20 pixels give 14.
    e.capHeight = TTF_GlyphMetrics32(font, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0 ? maxY : pixelSize * 7 / 10;
    e.capTop = TTF_FontAscent(font) - e.capHeight;
    e.lastUsedFrame = m_frame;
    return &m_entries.emplace(key, e).first->second;
}

void TextCache::draw(const eng::DrawCmd& cmd) {
    if (cmd.text.empty() || cmd.color.a <= 0.0f || cmd.fontSize < 1.0f) return;
    const int pixelSize = std::min(kMaxPixelSize, static_cast<int>(std::lround(cmd.fontSize)));
    Entry* e = entry(cmd.text, pixelSize, cmd.bold);
    if (!e) return;
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Set on each draw, because the same texture may have been tinted differently by the command
    // before.
    SDL_SetTextureColorMod(e->texture, channel(cmd.color.r), channel(cmd.color.g), channel(cmd.color.b));
    SDL_SetTextureAlphaMod(e->texture, channel(cmd.color.a));
    const bool multiline = cmd.text.find('\n') != std::string::npos;
    // One line is centred on its capitals, so letters sit in the middle of their tiles; a block of
    // lines is centred as a whole.
    const float top = multiline ? cmd.center.y - 0.5f * static_cast<float>(e->height)
                                : cmd.center.y - static_cast<float>(e->capTop) - 0.5f * static_cast<float>(e->capHeight);
    const float left = cmd.alignLeft ? cmd.center.x : cmd.center.x - 0.5f * static_cast<float>(e->width);
    // Whole pixels keep the glyphs sharp under linear filtering. With a centre at y = 100, capTop
    // 11 and capHeight 23, top is 77.5 and becomes 78.
    const SDL_FRect dst{std::round(left), std::round(top), static_cast<float>(e->width), static_cast<float>(e->height)};
    SDL_RenderCopyF(m_renderer, e->texture, nullptr, &dst);
}

void TextCache::endFrame() {
    ++m_frame;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // A text last drawn in frame 10 goes when the counter reaches 131.
        if (m_frame - it->second.lastUsedFrame > kStaleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
