/*
 * Computes the screen box that a draw command may paint, from its geometry plus a rim for the soft
 * edge. cull() in the scene renderer drops commands whose box misses the shown area. A box that is
 * too large only costs a needless draw, while one that is too small makes visible things vanish.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace eng {

// Exact for shapes, generous for text, whose glyphs only the backend measures: no glyph is wider
// than its font size, no line taller than 1.5 of it.
Box bounds(const DrawCmd& cmd) {
    constexpr float kRim = 1.0f;  // the backend's soft edge
    switch (cmd.kind) {
        case DrawCmd::Kind::RoundRect:
            return {cmd.center.x - 0.5f * cmd.size.x - kRim, cmd.center.y - 0.5f * cmd.size.y - kRim,
                    cmd.center.x + 0.5f * cmd.size.x + kRim, cmd.center.y + 0.5f * cmd.size.y + kRim};
        case DrawCmd::Kind::Circle:
        case DrawCmd::Kind::Ring:
        case DrawCmd::Kind::Star: {
            // A ring's stroke reaches half its width beyond the radius: radius 10 and width 4 give
            // 10 + 2 + 1 = 13.
            const float r = cmd.radius + (cmd.kind == DrawCmd::Kind::Ring ? 0.5f * cmd.width : 0.0f) + kRim;
            return {cmd.center.x - r, cmd.center.y - r, cmd.center.x + r, cmd.center.y + r};
        }
        case DrawCmd::Kind::Polyline: {
            // Starts at the first point rather than at zero, which would stretch the box to the
            // screen's origin.
            Box b{cmd.points.empty() ? 0.0f : cmd.points[0].x, cmd.points.empty() ? 0.0f : cmd.points[0].y, 0.0f, 0.0f};
            b.right = b.left;
            b.bottom = b.top;
            for (Vec2 p : cmd.points) {
                b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x), std::max(b.bottom, p.y)};
            }
            const float r = 0.5f * cmd.width + kRim;
            return {b.left - r, b.top - r, b.right + r, b.bottom + r};
        }
        case DrawCmd::Kind::Text: {
            std::size_t lines = 1, longest = 0, run = 0;
            for (char c : cmd.text) {
                if (c == '\n') {
                    ++lines;
                    run = 0;
                } else {
                    // Counts bytes, so a multi-byte UTF-8 character only widens the box. "ab\ncde"
                    // at font size 10 has 2 lines and a longest run of 3, so w and h are both 31.
                    longest = std::max(longest, ++run);
                }
            }
            const float w = cmd.fontSize * static_cast<float>(longest) + kRim;
            const float h = 1.5f * cmd.fontSize * static_cast<float>(lines) + kRim;
            const float left = cmd.alignLeft ? cmd.center.x - kRim : cmd.center.x - 0.5f * w;
            return {left, cmd.center.y - 0.5f * h, left + w, cmd.center.y + 0.5f * h};
        }
    }
    return {};
}

}  // namespace eng
