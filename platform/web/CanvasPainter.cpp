#include "platform/web/CanvasPainter.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace web {

namespace {

// One call per primitive; colours arrive as four channels from 0 to 1 and become a CSS colour here.
// Clears the bars to the page's background, then the frame to the scene's colour, and clips to it.
EM_JS(void, qlBegin, (float r, float g, float b, float x, float y, float w, float h), {
    var canvas = Module.quillornCanvas || (Module.quillornCanvas = document.getElementById("canvas"));
    var c = Module.quillornContext || (Module.quillornContext = canvas.getContext("2d", {alpha: false}));
    Module.quillornColour = function(r, g, b, a) {
        return "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255) + "," + a + ")";
    };
    if (!Module.quillornBars) Module.quillornBars = getComputedStyle(document.body).backgroundColor || "#000";
    c.restore();  // the clip of the frame before
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    c.fillStyle = Module.quillornBars;
    c.fillRect(0, 0, canvas.width, canvas.height);
    c.save();
    c.beginPath();
    c.rect(x, y, w, h);
    c.clip();
    c.fillStyle = Module.quillornColour(r, g, b, 1);
    c.fillRect(x, y, w, h);
});

EM_JS(void, qlCircle, (float x, float y, float radius, float r, float g, float b, float a), {
    var c = Module.quillornContext;
    c.fillStyle = Module.quillornColour(r, g, b, a);
    c.beginPath();
    c.arc(x, y, radius, 0, 2 * Math.PI);
    c.fill();
});

// A canvas stroke straddles its path, so the path runs half a width inside the radius to keep the
// outer edge on it: radius 10 and width 4 stroke at 8 and cover 6 to 10. The width is capped at
// the radius, which turns a wider ring into a full disc; uncapped, a width over twice the radius
// would give arc a negative radius, and it throws on that.
EM_JS(void, qlRing, (float x, float y, float radius, float width, float r, float g, float b, float a), {
    var c = Module.quillornContext;
    var w = Math.min(width, radius);
    c.strokeStyle = Module.quillornColour(r, g, b, a);
    c.lineWidth = w;
    c.beginPath();
    c.arc(x, y, radius - 0.5 * w, 0, 2 * Math.PI);
    c.stroke();
});

// x and y are the centre. The corner is held to half the shorter side, so a 40 by 20 box with
// corner 15 gets 10 and semicircular ends; a negative corner becomes 0, since arcTo throws on a
// negative radius.
EM_JS(void, qlRoundRect, (float x, float y, float w, float h, float corner, float r, float g, float b, float a), {
    var c = Module.quillornContext;
    var k = Math.max(0, Math.min(corner, 0.5 * w, 0.5 * h));
    var left = x - 0.5 * w, top = y - 0.5 * h, right = x + 0.5 * w, bottom = y + 0.5 * h;
    c.fillStyle = Module.quillornColour(r, g, b, a);
    c.beginPath();
    c.moveTo(left + k, top);
    c.arcTo(right, top, right, bottom, k);
    c.arcTo(right, bottom, left, bottom, k);
    c.arcTo(left, bottom, left, top, k);
    c.arcTo(left, top, right, top, k);
    c.closePath();
    c.fill();
});

EM_JS(void, qlStar, (float x, float y, float outer, float inner, int points, float r, float g, float b, float a), {
    var c = Module.quillornContext;
    c.fillStyle = Module.quillornColour(r, g, b, a);
    c.beginPath();
    for (var i = 0; i < 2 * points; i++) {
        // Vertex 0 points straight up, as canvas y grows downwards. Each step is half a star
        // point: 5 points give ten vertices 36 degrees apart, alternating between the outer and
        // the inner reach.
        var angle = -0.5 * Math.PI + Math.PI * i / points;
        var reach = i % 2 == 0 ? outer : inner;
        var px = x + Math.cos(angle) * reach, py = y + Math.sin(angle) * reach;
        if (i == 0) c.moveTo(px, py); else c.lineTo(px, py);
    }
    c.closePath();
    c.fill();
});

// xy holds count points as x0, y0, x1, y1, … in the wasm heap.
EM_JS(void, qlPolyline, (const float* xy, int count, float width, int roundJoins, int roundCaps, float r, float g,
                          float b, float a), {
    var c = Module.quillornContext;
    var p = HEAPF32.subarray(xy >> 2, (xy >> 2) + 2 * count);
    c.strokeStyle = Module.quillornColour(r, g, b, a);
    c.lineWidth = width;
    c.lineJoin = roundJoins ? "round" : "bevel";
    c.lineCap = roundCaps ? "round" : "butt";
    c.beginPath();
    c.moveTo(p[0], p[1]);
    for (var i = 1; i < count; i++) c.lineTo(p[2 * i], p[2 * i + 1]);
    c.stroke();
});

// One line is centred on its capitals, so letters sit in the middle of their tiles; a block of lines
// (split at line feeds, each line centred) is centred as a whole, as the desktop's text renderer does.
EM_JS(void, qlText, (const char* utf8, float x, float y, float size, int bold, int alignLeft, float r, float g,
                      float b, float a), {
    var c = Module.quillornContext;
    var text = UTF8ToString(utf8);
    var font = (bold ? "bold " : "") + size + "px Quillorn, sans-serif";
    var metrics = Module.quillornFontMetrics || (Module.quillornFontMetrics = {});
    var m = metrics[bold ? "bold" : "regular"];
    if (!m) {
        // Proportions of the font, measured once at a large size.
        c.font = (bold ? "bold " : "") + "100px Quillorn, sans-serif";
        // Dividing by the 100px size leaves factors that scale to any font size; the numbers after
        // || stand in where the browser reports no metric. The result is kept for later frames, so
        // the font has to be loaded before the first text is drawn.
        var h = c.measureText("H");
        m = {
            cap: (h.actualBoundingBoxAscent || 71.4) / 100,
            ascent: (h.fontBoundingBoxAscent || 106.9) / 100,
            skip: ((h.fontBoundingBoxAscent || 106.9) + (h.fontBoundingBoxDescent || 29.3)) / 100
        };
        metrics[bold ? "bold" : "regular"] = m;
    }
    c.font = font;
    c.fillStyle = Module.quillornColour(r, g, b, a);
    c.textBaseline = "alphabetic";
    var lines = text.split("\n");
    if (lines.length == 1) {
        c.textAlign = alignLeft ? "left" : "center";
        // The baseline goes half a capital's height below y: at size 20 with a cap of 0.7, that is
        // 7 pixels.
        c.fillText(text, x, y + 0.5 * m.cap * size);
        return;
    }
    var widest = 0;
    for (var i = 0; i < lines.length; i++) widest = Math.max(widest, c.measureText(lines[i]).width);
    var middle = alignLeft ? x + 0.5 * widest : x;
    var top = y - 0.5 * lines.length * m.skip * size;
    c.textAlign = "center";
    for (var j = 0; j < lines.length; j++) c.fillText(lines[j], middle, top + j * m.skip * size + m.ascent * size);
});

}  // namespace

void CanvasPainter::draw(const eng::DrawList& list, Frame frame) {
    using Kind = eng::DrawCmd::Kind;
    // Whole pixels, so the frame's edge is sharp and the bars never show a seam of the scene.
    const float x0 = std::floor(frame.min.x), y0 = std::floor(frame.min.y);
    const float x1 = std::ceil(frame.min.x + frame.size.x), y1 = std::ceil(frame.min.y + frame.size.y);
    qlBegin(list.clear.r, list.clear.g, list.clear.b, x0, y0, x1 - x0, y1 - y0);
    std::vector<float> xy;
    for (const eng::DrawCmd& cmd : list.cmds) {
        const eng::Color& k = cmd.color;
        if (k.a <= 0.0f) continue;
        switch (cmd.kind) {
            case Kind::Circle:
                if (cmd.radius > 0.0f) qlCircle(cmd.center.x, cmd.center.y, cmd.radius, k.r, k.g, k.b, k.a);
                break;
            case Kind::Ring:
                if (cmd.radius > 0.0f && cmd.width > 0.0f)
                    qlRing(cmd.center.x, cmd.center.y, cmd.radius, cmd.width, k.r, k.g, k.b, k.a);
                break;
            case Kind::RoundRect:
                if (cmd.size.x > 0.0f && cmd.size.y > 0.0f)
                    qlRoundRect(cmd.center.x, cmd.center.y, cmd.size.x, cmd.size.y, cmd.corner, k.r, k.g, k.b, k.a);
                break;
            case Kind::Star:
                if (cmd.radius > 0.0f && cmd.starPoints >= 2)
                    qlStar(cmd.center.x, cmd.center.y, cmd.radius, cmd.innerRadius, cmd.starPoints, k.r, k.g, k.b, k.a);
                break;
            case Kind::Polyline: {
                if (cmd.points.empty() || cmd.width <= 0.0f) break;
                if (cmd.points.size() == 1) {
                    // A line of one point is a dot when it has round ends, else nothing.
                    if (cmd.capVertices > 0)
                        qlCircle(cmd.points[0].x, cmd.points[0].y, 0.5f * cmd.width, k.r, k.g, k.b, k.a);
                    break;
                }
                xy.clear();
                for (const eng::Vec2& p : cmd.points) xy.insert(xy.end(), {p.x, p.y});
                qlPolyline(xy.data(), static_cast<int>(cmd.points.size()), cmd.width, cmd.cornerVertices > 0,
                           cmd.capVertices > 0, k.r, k.g, k.b, k.a);
                break;
            }
            case Kind::Text:
                if (!cmd.text.empty() && cmd.fontSize >= 1.0f)
                    qlText(cmd.text.c_str(), cmd.center.x, cmd.center.y, cmd.fontSize, cmd.bold, cmd.alignLeft, k.r,
                           k.g, k.b, k.a);
                break;
        }
    }
}

}  // namespace web
