#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

namespace sdl {

/// A few consecutive draw commands that overlap one another and fit in a small box: a button with
/// its shadow, number and lock, a tile, a coin. Groups are drawn at whole pixels, so the same group
/// looks the same wherever a list scrolls it, and can be drawn from a picture of it.
struct DrawGroup {
    std::size_t begin = 0, end = 0;  // commands [begin, end) of the list
    eng::Vec2 origin;                // the top left corner of what they can paint
    eng::Vec2 size;                  // and its size
    SDL_Point at{0, 0};              // where that corner is drawn: the nearest whole pixel
    std::string key;                 // the commands as drawn in the group's own coordinates
};

/// Splits `cmds` from `first` on into groups of at most `maxSide` pixels a side. A command that
/// does not fit alone stays a group of its own with an empty key, drawn where it is.
std::vector<DrawGroup> groupCommands(const std::vector<eng::DrawCmd>& cmds, std::size_t first, float maxSide);

/// A command of the group as drawn with the group's corner at `corner`.
eng::DrawCmd placed(const eng::DrawCmd& cmd, const DrawGroup& group, SDL_Point corner);

/// Pictures of groups seen in more than one frame, painted once into one texture and then drawn as
/// a single quad each: a software rasteriser pays per shape far more than per pixel of a copy. A
/// group seen only once is drawn directly, so an animation fills nothing. The texture starts half
/// as tall and grows once when full; full at its height, it starts over.
class PictureCache {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 1024;
    static constexpr int kMaxGroupSide = 160;
    static constexpr std::size_t kForgetAbove = 4096;  // groups remembered before the unkept are forgotten

    explicit PictureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    /// A new frame: groups seen in an earlier one may now be kept.
    void nextFrame();
    /// The group's picture, or nullptr when it is drawn directly this time; `paintNow` is set when
    /// the caller must first paint it into the returned cell of `texture()`.
    const SDL_Rect* find(const DrawGroup& group, bool& paintNow);
    SDL_Texture* texture() const { return m_texture; }
    int height() const { return m_height; }
    /// Every picture painted again as needed, in a new texture: the renderer lost their pixels.
    void forget();
    std::size_t pictureCount() const { return m_pictures; }

private:
    struct Entry {
        long lastSeen = 0;
        bool placed = false;
        SDL_Rect cell{};
    };
    bool place(int w, int h, SDL_Rect& out);
    void startOver();

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    bool m_failed = false;
    bool m_full = false;
    int m_height = kMaxHeight / 2;
    long m_frame = 0;
    std::unordered_map<std::string, Entry> m_entries;
    std::size_t m_pictures = 0;
    int m_shelfX = 0, m_shelfY = 0, m_shelfH = 0;
};

}  // namespace sdl
