#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// One primitive in screen pixels. Backends draw these in order and know nothing of scenes.
struct DrawCmd {
    enum class Kind { Circle, RoundRect, Polyline, Text, Star, Ring };
    Kind kind = Kind::RoundRect;
    Color color{};
    Vec2 center{};          // Circle, RoundRect, Text, Star, Ring
    Vec2 size{};            // RoundRect box
    float radius = 0.0f;    // Circle, Ring, Star (outer)
    float corner = 0.0f;    // RoundRect corner radius
    float width = 0.0f;     // Polyline, Ring stroke
    float innerRadius = 0.0f;  // Star
    int starPoints = 5;
    int cornerVertices = 0;    // Polyline joins
    int capVertices = 0;       // Polyline ends
    std::vector<Vec2> points;  // Polyline
    std::string text;          // Text, UTF-8
    float fontSize = 0.0f;     // Text, pixels
    bool bold = false;
    bool alignLeft = false;    // Text: center.x is the left edge
    friend bool operator==(const DrawCmd&, const DrawCmd&) = default;
};

/// A screen rectangle by its edges, in pixels.
struct Box {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool overlaps(const Box& o) const { return right > o.left && left < o.right && bottom > o.top && top < o.bottom; }
    bool empty() const { return right <= left || bottom <= top; }
    Box united(const Box& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {left < o.left ? left : o.left, top < o.top ? top : o.top, right > o.right ? right : o.right,
                bottom > o.bottom ? bottom : o.bottom};
    }
};
/// Everything a command can paint, its soft edge included.
Box bounds(const DrawCmd& cmd);

struct DrawList {
    Color clear = Color::hex(0x000000);
    Vec2 screenSize{};
    std::vector<DrawCmd> cmds;
    friend bool operator==(const DrawList&, const DrawList&) = default;  // the same pixels
};

}  // namespace eng
