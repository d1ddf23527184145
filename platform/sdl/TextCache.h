#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/DrawList.h"

namespace sdl {

/// Text runs as textures: glyphs rendered white by SDL2_ttf at the exact pixel size and tinted when
/// drawn, so one texture serves every colour. Textures unused for a few seconds are dropped. A missing
/// font is logged once and text is then simply not drawn.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontDir);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    void draw(const eng::DrawCmd& cmd);
    /// Call once per drawn frame: ages the cache and drops stale textures.
    void endFrame();
    bool hasFont() const { return m_regular || m_bold; }
    std::size_t textureCount() const { return m_entries.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int capTop = 0;  // pixels from the texture's top to the top of a capital letter
        int capHeight = 0;
        long lastUsedFrame = 0;
    };
    using Key = std::tuple<std::string, int, bool>;
    Entry* entry(const std::string& text, int pixelSize, bool bold);

    SDL_Renderer* m_renderer;
    TTF_Font* m_regular = nullptr;
    TTF_Font* m_bold = nullptr;
    std::map<Key, Entry> m_entries;
    long m_frame = 0;
    bool m_ttfStarted = false;
};

}  // namespace sdl
