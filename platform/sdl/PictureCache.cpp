#include "platform/sdl/PictureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sdl {

namespace {

// Positions inside a group are kept to 1/64 pixel, so a group scrolled by any amount is drawn, and
// named, exactly alike.
float snapped(float v) { return std::round(v * 64.0f) / 64.0f; }

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

template <typename T>
void append(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

void appendPoint(std::string& key, eng::Vec2 p) {
    append(key, static_cast<std::int32_t>(std::lround(p.x * 64.0f)));
    append(key, static_cast<std::int32_t>(std::lround(p.y * 64.0f)));
}

// Everything that decides the command's pixels, positions taken from the group's corner.
void appendCommand(std::string& key, const eng::DrawCmd& c, eng::Vec2 origin) {
    append(key, static_cast<std::uint8_t>(c.kind));
    for (float v : {c.color.r, c.color.g, c.color.b, c.color.a}) append(key, channel(v));
    appendPoint(key, c.center - origin);
    for (float v : {c.size.x, c.size.y, c.radius, c.corner, c.width, c.innerRadius, c.fontSize}) append(key, v);
    for (int v : {c.starPoints, c.cornerVertices, c.capVertices}) append(key, v);
    append(key, static_cast<std::uint8_t>((c.bold ? 1 : 0) | (c.alignLeft ? 2 : 0)));
    append(key, static_cast<std::uint32_t>(c.points.size()));
    for (eng::Vec2 p : c.points) appendPoint(key, p - origin);
    append(key, static_cast<std::uint32_t>(c.text.size()));
    key += c.text;
}

DrawGroup finish(const std::vector<eng::DrawCmd>& cmds, std::size_t begin, std::size_t end, const eng::Box& box) {
    DrawGroup g;
    g.begin = begin;
    g.end = end;
    g.origin = {box.left, box.top};
    g.size = {box.right - box.left, box.bottom - box.top};
    g.at = {static_cast<int>(std::lround(box.left)), static_cast<int>(std::lround(box.top))};
    for (std::size_t i = begin; i < end; ++i) appendCommand(g.key, cmds[i], g.origin);
    return g;
}

}  // namespace

std::vector<DrawGroup> groupCommands(const std::vector<eng::DrawCmd>& cmds, std::size_t first, float maxSide) {
    std::vector<DrawGroup> groups;
    std::size_t begin = first;
    eng::Box box;
    const auto fits = [maxSide](const eng::Box& b) { return b.right - b.left <= maxSide && b.bottom - b.top <= maxSide; };
    for (std::size_t i = first; i < cmds.size(); ++i) {
        const eng::Box b = eng::bounds(cmds[i]);
        if (begin < i && b.overlaps(box) && fits(box.united(b))) {
            box = box.united(b);
            continue;
        }
        if (begin < i) groups.push_back(finish(cmds, begin, i, box));
        if (fits(b)) {
            begin = i;
            box = b;
        } else {  // too big to keep a picture of: drawn where it is
            DrawGroup alone;
            alone.begin = i;
            alone.end = i + 1;
            groups.push_back(std::move(alone));
            begin = i + 1;
        }
    }
    if (begin < cmds.size()) groups.push_back(finish(cmds, begin, cmds.size(), box));
    return groups;
}

eng::DrawCmd placed(const eng::DrawCmd& cmd, const DrawGroup& group, SDL_Point corner) {
    if (group.key.empty()) return cmd;
    eng::DrawCmd out = cmd;
    const eng::Vec2 to{static_cast<float>(corner.x), static_cast<float>(corner.y)};
    const auto place = [&](eng::Vec2 p) {
        return eng::Vec2{snapped(p.x - group.origin.x) + to.x, snapped(p.y - group.origin.y) + to.y};
    };
    out.center = place(cmd.center);
    for (eng::Vec2& p : out.points) p = place(p);
    return out;
}

PictureCache::~PictureCache() {
    if (m_texture) SDL_DestroyTexture(m_texture);
}

void PictureCache::nextFrame() {
    ++m_frame;
    if (m_full) {
        if (m_height < kMaxHeight) {  // a taller texture, made when the next picture needs it
            m_height = kMaxHeight;
            if (m_texture) SDL_DestroyTexture(m_texture);
            m_texture = nullptr;
        }
        startOver();
        m_full = false;
    }
    // Groups seen once and not since (an animation's every step) are forgotten.
    if (m_entries.size() > kForgetAbove)
        std::erase_if(m_entries, [this](const auto& e) { return !e.second.placed && e.second.lastSeen + 1 < m_frame; });
}

const SDL_Rect* PictureCache::find(const DrawGroup& group, bool& paintNow) {
    paintNow = false;
    if (group.key.empty() || m_failed) return nullptr;
    auto [it, inserted] = m_entries.try_emplace(group.key);
    Entry& e = it->second;
    const long before = e.lastSeen;
    e.lastSeen = m_frame;
    if (e.placed) return &e.cell;
    if (inserted || before == m_frame || m_full) return nullptr;
    // One pixel around for the half pixel a group can move to its whole pixel.
    const int w = static_cast<int>(std::ceil(group.size.x)) + 2;
    const int h = static_cast<int>(std::ceil(group.size.y)) + 2;
    if (!m_texture) {
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, m_height);
        // The pictures hold colours already multiplied by their coverage, which needs a blend mode
        // of its own: a renderer without one (or without render targets) draws everything directly.
        const SDL_BlendMode premultiplied =
            SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                       SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        if (!m_texture || SDL_SetTextureBlendMode(m_texture, premultiplied) != 0) {
            if (m_texture) SDL_DestroyTexture(m_texture);
            m_texture = nullptr;
            m_failed = true;
            return nullptr;
        }
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
    }
    if (!place(w, h, e.cell)) {
        m_full = true;  // cells handed out this frame stay valid until it ends
        return nullptr;
    }
    e.placed = true;
    ++m_pictures;
    paintNow = true;
    return &e.cell;
}

bool PictureCache::place(int w, int h, SDL_Rect& out) {
    if (w > kWidth || h > m_height) return false;
    if (m_shelfX + w > kWidth) {
        m_shelfY += m_shelfH;
        m_shelfX = 0;
        m_shelfH = 0;
    }
    if (m_shelfY + h > m_height) return false;
    out = {m_shelfX, m_shelfY, w, h};
    m_shelfX += w;
    m_shelfH = std::max(m_shelfH, h);
    return true;
}

void PictureCache::forget() {
    startOver();
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
}

void PictureCache::startOver() {
    m_entries.clear();
    m_pictures = 0;
    m_shelfX = m_shelfY = m_shelfH = 0;
}

}  // namespace sdl
