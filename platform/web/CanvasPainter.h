#pragma once
#include "engine/render/DrawList.h"

namespace web {

/// Draws an engine draw list on the page's 2D canvas (id "canvas"), in the canvas's own pixels:
/// shapes as canvas paths (the canvas antialiases them), the track line as one stroked path with
/// round or bevelled joins and round or flat ends as its vertex counts say, text in the bundled font
/// (the family "Quillorn", loaded by the page before the first frame) placed as the desktop places it.
///
/// Nothing is drawn outside the game's frame (the rectangle the layout maps to, in canvas pixels): the
/// bars beside or above it, where the screen's shape leaves any, take the page's own background colour.
class CanvasPainter {
public:
    struct Frame {
        eng::Vec2 min;
        eng::Vec2 size;
    };
    void draw(const eng::DrawList& list, Frame frame);
};

}  // namespace web
