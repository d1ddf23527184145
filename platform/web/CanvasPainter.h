#pragma once
#include "engine/render/DrawList.h"

namespace web {

/// Draws an engine draw list on the page's 2D canvas (id "canvas"), in the canvas's own pixels:
/// shapes as canvas paths (the canvas antialiases them), the track line as one stroked path with
/// round or bevelled joins and round or flat ends as its vertex counts say, text in the bundled font
/// (the family "Quillorn", loaded by the page before the first frame) placed as the desktop places it.
class CanvasPainter {
public:
    void draw(const eng::DrawList& list);
};

}  // namespace web
