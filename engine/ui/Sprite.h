#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// One vector shape of a sprite, in the sprite's unit box: (0,0) top-left, (1,1) bottom-right.
struct SpriteShape {
    enum class Kind { Circle, RoundRect, Polyline, Star, Ring };
    Kind kind = Kind::RoundRect;
    Color color{};
    Vec2 center{0.5f, 0.5f};
    Vec2 size{1.0f, 1.0f};      // RoundRect box; Circle/Star/Ring use size.x as the diameter
    float corner = 0.0f;        // RoundRect corner radius, as a fraction of the box's smaller side
    float width = 0.05f;        // Polyline and Ring stroke width, as a fraction of the box's smaller side
    std::vector<Vec2> points;   // Polyline
    float innerRatio = 0.5f;    // Star: inner radius / outer radius
    int starPoints = 5;
};

/// A drawn image made of shapes; sprites are compared by identity, as image assets are.
struct Sprite {
    std::string name;
    std::vector<SpriteShape> shapes;
};

}  // namespace eng
