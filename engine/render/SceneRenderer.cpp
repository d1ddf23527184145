#include "engine/render/SceneRenderer.h"

#include <algorithm>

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

}  // namespace

void renderScene(const Scene& scene, const Camera& camera, DrawList& out) {
    const float s = camera.scale();
    for (const DrawItem& item : drawOrder(scene)) {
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
                glow.radius = 0.62f * std::max(size.x, size.y);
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
            cmd.fontSize = text->fontSize * s * scale;
            cmd.bold = text->bold;
            if (text->align == Text::Align::Left) {
                cmd.alignLeft = true;
                cmd.center.x -= 0.5f * size.x;
            }
            out.cmds.push_back(std::move(cmd));
        }
    }
}

}  // namespace eng
