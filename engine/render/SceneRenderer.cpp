#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <limits>

#include "engine/render/DrawOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

Color fade(Color c, float alpha) { return c.withAlpha(c.a * alpha); }
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Shape positions are fractions of the sprite's box, while radii and strokes are fractions of its
// shorter side, so a circle stays round in an oblong box. In a 200 by 100 box, a circle with
// size.x 0.5 gets the radius 0.5 * 0.5 * 100 = 25.
void drawSprite(const Sprite& sprite, Color tint, Vec2 topLeft, Vec2 size, float alpha, DrawList& out) {
    const float minSide = std::min(size.x, size.y);
    for (const SpriteShape& shape : sprite.shapes) {
        DrawCmd cmd;
        cmd.color = fade(mul(shape.color, tint), alpha);
        cmd.center = {topLeft.x + shape.center.x * size.x, topLeft.y + shape.center.y * size.y};
        switch (shape.kind) {
            case SpriteShape::Kind::Circle:
                cmd.kind = DrawCmd::Kind::Circle;
                cmd.radius = 0.5f * shape.size.x * minSide;
                break;
            case SpriteShape::Kind::Ring:
                cmd.kind = DrawCmd::Kind::Ring;
                cmd.radius = 0.5f * shape.size.x * minSide;
                cmd.width = shape.width * minSide;
                break;
            case SpriteShape::Kind::RoundRect:
                cmd.kind = DrawCmd::Kind::RoundRect;
                cmd.size = {shape.size.x * size.x, shape.size.y * size.y};
                // A fraction of this rectangle's own shorter side in pixels, not of the sprite's,
                // so it must follow cmd.size.
                cmd.corner = shape.corner * std::min(cmd.size.x, cmd.size.y);
                break;
            case SpriteShape::Kind::Star:
                cmd.kind = DrawCmd::Kind::Star;
                cmd.radius = 0.5f * shape.size.x * minSide;
                cmd.innerRadius = cmd.radius * shape.innerRatio;
                cmd.starPoints = shape.starPoints;
                break;
            case SpriteShape::Kind::Polyline:
                cmd.kind = DrawCmd::Kind::Polyline;
                cmd.width = shape.width * minSide;
                cmd.cornerVertices = 6;
                cmd.capVertices = 6;
                for (Vec2 p : shape.points) cmd.points.push_back({topLeft.x + p.x * size.x, topLeft.y + p.y * size.y});
                break;
        }
        out.cmds.push_back(std::move(cmd));
    }
}

// Drops what an item added that falls wholly outside the screen or its scroll view's window.
void cull(DrawList& out, std::size_t from, const Box& shown) {
    // Only commands from index `from` on are tested, because earlier items were already checked
    // against their own windows. A box that merely touches the edge counts as a miss.
    auto misses = [&shown](const DrawCmd& cmd) { return !bounds(cmd).overlaps(shown); };
    out.cmds.erase(std::remove_if(out.cmds.begin() + static_cast<std::ptrdiff_t>(from), out.cmds.end(), misses), out.cmds.end());
}

// A backdrop that covers the whole screen with one opaque colour becomes the colour the frame is
// cleared to, so the backend does not paint the screen twice.
void clearWithBackdrop(DrawList& out) {
    if (out.cmds.empty()) return;
    const DrawCmd& first = out.cmds.front();
    // Only the bottommost command qualifies, since the clear colour lies beneath everything. A
    // translucent one would have to blend with the old clear colour, and rounded corners would let
    // that colour show.
    if (first.kind != DrawCmd::Kind::RoundRect || first.color.a < 1.0f || first.corner > 0.0f) return;
    // Within half a pixel of every edge: its soft rim falls outside, only its colour is on screen.
    if (first.center.x - 0.5f * first.size.x > 0.5f || first.center.y - 0.5f * first.size.y > 0.5f) return;
    if (first.center.x + 0.5f * first.size.x < out.screenSize.x - 0.5f || first.center.y + 0.5f * first.size.y < out.screenSize.y - 0.5f) return;
    out.clear = first.color;
    out.cmds.erase(out.cmds.begin());
}

}  // namespace

namespace {

// A label grown by `textScale`, kept inside its rectangle: its line at most as wide and a little less
// high than the box. Characters are counted, not bytes.
float grownFontSize(const std::string& text, float fontSize, float textScale, Vec2 box, bool hasBox) {
    const float grown = fontSize * textScale;
    if (!hasBox || textScale <= 1.0f) return grown;
    const float byWidth = box.x / std::max(textWidthEms(text), 0.5f);
    const float byHeight = box.y * 0.8f;
    return std::max(fontSize, std::min({grown, byWidth, byHeight}));
}

}  // namespace

float textWidthEms(const std::string& text) {
    float ems = 0.0f;
    for (unsigned char c : text) {
        if ((c & 0xc0) == 0x80) continue;  // a UTF-8 letter counts once
        if (c == ' ') ems += 0.28f;
        else if (c == 'i' || c == 'l' || c == 'I' || c == '.' || c == ',' || c == '\'' || c == '!' || c == ':') ems += 0.34f;
        else if (c >= 'a' && c <= 'z') ems += (c == 'm' || c == 'w') ? 0.92f : 0.62f;
        else ems += (c == 'M' || c == 'W') ? 0.98f : 0.74f;
    }
    return ems;
}

void renderScene(const Scene& scene, const Camera& camera, DrawList& out, float textScale) {
    const float s = camera.scale();
    for (const DrawItem& item : drawOrder(scene)) {
        const std::size_t first = out.cmds.size();
        const GameObject& o = *item.object;
        const float scale = item.visual.scale;
        const float alpha = item.visual.alpha;
        if (alpha <= 0.0f || scale <= 0.0f) continue;
        const Vec3 world = o.position();
        const Vec3 placed = item.pivot + (world - item.pivot) * scale;
        const Vec2 center = camera.worldToScreen(placed);
        const RectSize* rect = o.get<RectSize>();
        const Vec2 size = (rect ? rect->size : Vec2{100.0f, 100.0f}) * (s * scale);

        const Image* image = o.get<Image>();
        if (image && image->enabled() && image->sprite) {
            if (item.visual.glow > 0.0f) {
                DrawCmd glow;
                glow.kind = DrawCmd::Kind::Circle;
                glow.center = center;
                glow.radius = kGlowRadiusPerSide * std::max(size.x, size.y);
                glow.color = Color::hex(0xfff3b0, 0.45f * item.visual.glow * alpha);
                out.cmds.push_back(glow);
            }
            drawSprite(*image->sprite, image->tint, {center.x - 0.5f * size.x, center.y - 0.5f * size.y}, size, alpha, out);
        }
        if (const LineRenderer* line = o.get<LineRenderer>(); line && line->enabled() && line->positionCount() >= 2) {
            DrawCmd cmd;
            cmd.kind = DrawCmd::Kind::Polyline;
            cmd.color = fade(line->color, alpha);
            cmd.width = line->width * line->widthMultiplier * s;
            cmd.cornerVertices = line->numCornerVertices;
            cmd.capVertices = line->numCapVertices;
            for (const Vec3& p : line->points()) cmd.points.push_back(camera.worldToScreen(p));
            out.cmds.push_back(std::move(cmd));
        }
        if (const Text* text = o.get<Text>(); text && text->enabled() && !text->text.empty()) {
            DrawCmd cmd;
            cmd.kind = DrawCmd::Kind::Text;
            cmd.color = fade(text->color, alpha);
            cmd.center = center;
            cmd.text = text->text;
            cmd.fontSize = grownFontSize(text->text, text->fontSize * s * scale, textScale, size, rect != nullptr);
            cmd.bold = text->bold;
            if (text->align == Text::Align::Left) {
                cmd.alignLeft = true;
                cmd.center.x -= 0.5f * size.x;
            }
            out.cmds.push_back(std::move(cmd));
        }
        if (out.cmds.size() > first) {
            Box shown{0.0f, 0.0f, out.screenSize.x, out.screenSize.y};
            if (item.shownY.x > -std::numeric_limits<float>::infinity())
                shown.top = std::max(shown.top, camera.worldToScreen({0.0f, item.shownY.x, 0.0f}).y);
            if (item.shownY.y < std::numeric_limits<float>::infinity())
                shown.bottom = std::min(shown.bottom, camera.worldToScreen({0.0f, item.shownY.y, 0.0f}).y);
            cull(out, first, shown);
        }
    }
    clearWithBackdrop(out);
}

}  // namespace eng
