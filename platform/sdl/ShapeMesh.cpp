#include "platform/sdl/ShapeMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sdl {

namespace {

using eng::Color;
using eng::Vec2;

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfFeather = 0.5f;  // the rim runs from half a pixel inside to half a pixel outside

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float length(Vec2 a) { return std::sqrt(dot(a, a)); }
// A zero vector stays zero instead of dividing by zero; polyline counts on this where a line folds
// straight back and its two normals cancel.
Vec2 normalized(Vec2 a) {
    const float len = length(a);
    return len > 0.0f ? a * (1.0f / len) : Vec2{};
}
Vec2 leftOf(Vec2 d) { return {-d.y, d.x}; }
Vec2 unitAt(float angle) { return {std::cos(angle), std::sin(angle)}; }

}  // namespace

int ShapeMesh::circleSegments(float radius) {
    if (radius <= 0.5f) return 8;
    // A chord spanning the angle step strays r * (1 - cos(step / 2)) from the circle; setting that
    // to 0.25 and solving for step gives this line. A radius of 100 gives about 0.1415, so 44.4
    // rounds up to 45 segments.
    const float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - 0.25f / radius));
    return std::clamp(static_cast<int>(std::ceil(2.0f * kPi / step)), 12, 256);
}

// Returns the new vertex's index, which holds until clear because vertices are only appended. The
// solid texel is copied in here, so setSolidTexel has to come before the shapes that use it.
int ShapeMesh::vertex(Vec2 p, Color c, float alpha) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    SDL_Vertex v{};
    v.position = {p.x, p.y};
    v.color = {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
    v.tex_coord = m_solid;
    m_vertices.push_back(v);
    return static_cast<int>(m_vertices.size()) - 1;
}

void ShapeMesh::quad(const SDL_FRect& at, const SDL_FRect& uv, Color color) {
    const int first = static_cast<int>(m_vertices.size());
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner == 1 || corner == 2;
        const bool bottom = corner >= 2;
        vertex({at.x + (right ? at.w : 0.0f), at.y + (bottom ? at.h : 0.0f)}, color, 1.0f);
        // vertex has just stored the solid texel, so the real texture position must replace it
        // afterwards.
        m_vertices.back().tex_coord = {uv.x + (right ? uv.w : 0.0f), uv.y + (bottom ? uv.h : 0.0f)};
    }
    for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(first + k);
}

// The returned indices keep the boundary's order and count, so entry i belongs to boundary[i]; the
// callers find their points again that way. The last point is joined to the first here, so the
// boundary need not repeat it.
std::vector<int> ShapeMesh::rim(const std::vector<Edge>& boundary, Color color) {
    std::vector<int> inner;
    std::vector<int> outer;
    inner.reserve(boundary.size());
    outer.reserve(boundary.size());
    for (const Edge& e : boundary) {
        inner.push_back(vertex(e.point - e.normal * kHalfFeather, color, 1.0f));
        outer.push_back(vertex(e.point + e.normal * kHalfFeather, color, 0.0f));
    }
    const std::size_t n = boundary.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        m_indices.insert(m_indices.end(), {inner[i], outer[i], outer[j], inner[i], outer[j], inner[j]});
    }
    return inner;
}

void ShapeMesh::solidQuad(std::array<int, 4> corners, Color color) {
    const auto at = [this](int k) {
        const SDL_FPoint p = m_vertices[static_cast<std::size_t>(k)].position;
        return Vec2{p.x, p.y};
    };
    const Vec2 a = at(corners[0]), b = at(corners[1]), c = at(corners[2]), d = at(corners[3]);
    if (cross(c - a, d - b) == 0.0f) return;  // no area: a rectangle fill would still paint a pixel wide
    // The two triangles either side of the diagonal a-c, each cut in two at the diagonal's middle:
    // SDL's software renderer fills two triangles that make an upright rectangle as a rectangle of
    // whole pixels, rounded its own way, which leaves a seam beside the next piece; no two of these
    // make one.
    const int m = vertex((a + c) * 0.5f, color, 1.0f);
    for (std::size_t i = 0; i < 4; ++i) m_indices.insert(m_indices.end(), {corners[i], corners[(i + 1) % 4], m});
}

// Takes the loop as open: k points give k - 1 triangles, and fewer than two give none. For a full
// turn the caller appends the first index again, as circle and star do.
void ShapeMesh::fan(int centerIndex, const std::vector<int>& loop) {
    for (std::size_t i = 0; i + 1 < loop.size(); ++i)
        m_indices.insert(m_indices.end(), {centerIndex, loop[i], loop[i + 1]});
}

void ShapeMesh::circle(Vec2 center, float radius, Color color) {
    if (radius <= 0.0f || color.a <= 0.0f) return;
    const int n = circleSegments(radius);
    std::vector<Edge> boundary;
    for (int i = 0; i < n; ++i) {
        const Vec2 u = unitAt(2.0f * kPi * static_cast<float>(i) / static_cast<float>(n));
        boundary.push_back({center + u * radius, u});
    }
    std::vector<int> loop = rim(boundary, color);
    loop.push_back(loop.front());
    fan(vertex(center, color, 1.0f), loop);
}

void ShapeMesh::ring(Vec2 center, float radius, float width, Color color) {
    if (radius <= 0.0f || width <= 0.0f || color.a <= 0.0f) return;
    const float innerRadius = std::max(0.0f, radius - width);
    // The hole's rim fades half a pixel further in, so in a smaller hole it would cross the centre
    // and turn inside out. Radius 10 and width 9.6 leave a hole of 0.4, which is drawn as a disc.
    if (innerRadius <= kHalfFeather) {
        circle(center, radius, color);
        return;
    }
    // Both edges use the outer edge's count, so equal indices lie on the same ray and the band can
    // pair them.
    const int n = circleSegments(radius);
    std::vector<Edge> outerEdge;
    std::vector<Edge> innerEdge;
    for (int i = 0; i < n; ++i) {
        const Vec2 u = unitAt(2.0f * kPi * static_cast<float>(i) / static_cast<float>(n));
        outerEdge.push_back({center + u * radius, u});
        innerEdge.push_back({center + u * innerRadius, u * -1.0f});
    }
    // A ring thinner than its rim keeps its rims only, which still reads as a faint hairline.
    const std::vector<int> a = rim(outerEdge, color);
    const std::vector<int> b = rim(innerEdge, color);
    // The solid band between the two insets is width - 1 wide: a width of 3 leaves 2 pixels, and
    // at 1 or less the insets meet or cross.
    if (width <= 2.0f * kHalfFeather) return;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        m_indices.insert(m_indices.end(), {a[i], b[i], b[j], a[i], b[j], a[j]});
    }
}

void ShapeMesh::roundRect(Vec2 center, Vec2 size, float corner, Color color, Fill fill) {
    if (size.x <= 0.0f || size.y <= 0.0f || color.a <= 0.0f) return;
    // At least a one-pixel radius, so the rim has a direction to fade in at every corner.
    const float r = std::clamp(corner, 1.0f, 0.5f * std::min(size.x, size.y));
    const int perCorner = std::max(2, circleSegments(r) / 4);
    const Vec2 half{0.5f * size.x - r, 0.5f * size.y - r};
    const Vec2 corners[4] = {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
    std::vector<Edge> boundary;
    for (int c = 0; c < 4; ++c) {
        const Vec2 arcCenter = center + corners[c];
        for (int i = 0; i <= perCorner; ++i) {
            const float angle = kPi * 0.5f * (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(perCorner));
            const Vec2 u = unitAt(angle);
            boundary.push_back({arcCenter + u * r, u});
        }
    }
    // The solid part as nine patches: a fan in each corner from its arc's centre, a quad along each
    // side and one in the middle. Long axis-aligned edges leave a rasteriser few partly covered
    // blocks, where a fan from the centre would cut the whole face into slivers.
    const std::vector<int> loop = rim(boundary, color);
    const int per = perCorner + 1;
    int arc[4];
    for (int c = 0; c < 4; ++c) arc[c] = vertex(center + corners[c], color, 1.0f);
    const auto first = [&](int c) { return loop[static_cast<std::size_t>(c * per)]; };
    const auto last = [&](int c) { return loop[static_cast<std::size_t>(c * per + perCorner)]; };
    const auto quad = [this, color](int a, int b, int c, int d) { solidQuad({a, b, c, d}, color); };
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < perCorner; ++i)
            m_indices.insert(m_indices.end(), {arc[c], loop[static_cast<std::size_t>(c * per + i)],
                                               loop[static_cast<std::size_t>(c * per + i + 1)]});
    if (fill == Fill::EdgeOnly) return;
    // Corners run bottom-right, bottom-left, top-left, top-right; each arc starts where the side
    // before it ends.
    quad(last(0), first(1), arc[1], arc[0]);  // bottom side
    quad(last(1), first(2), arc[2], arc[1]);  // left side
    quad(last(2), first(3), arc[3], arc[2]);  // top side
    quad(last(3), first(0), arc[0], arc[3]);  // right side
    quad(arc[0], arc[1], arc[2], arc[3]);     // middle
}

// Outer and inner points alternate, starting straight up: five points give ten corners 36 degrees
// apart. The fan from the centre works because the corners follow one another by angle around it.
void ShapeMesh::star(Vec2 center, float outer, float inner, int points, Color color) {
    if (outer <= 0.0f || points < 2 || color.a <= 0.0f) return;
    std::vector<Edge> boundary;
    for (int i = 0; i < 2 * points; ++i) {
        const float angle = -0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(points);
        const Vec2 u = unitAt(angle);
        boundary.push_back({center + u * (i % 2 == 0 ? outer : inner), u});
    }
    std::vector<int> loop = rim(boundary, color);
    loop.push_back(loop.front());
    fan(vertex(center, color, 1.0f), loop);
}

void ShapeMesh::polyline(const std::vector<Vec2>& input, float width, int cornerVertices, int capVertices,
                         Color color) {
    if (width <= 0.0f || color.a <= 0.0f || input.empty()) return;
    std::vector<Vec2> p;
    for (Vec2 q : input)
        if (p.empty() || length(q - p.back()) > 0.01f) p.push_back(q);
    const float h = 0.5f * width;
    if (p.size() == 1) {
        if (capVertices > 0) circle(p[0], h, color);
        return;
    }
    const std::size_t segments = p.size() - 1;
    std::vector<Vec2> dir(segments);
    std::vector<float> len(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        len[i] = length(p[i + 1] - p[i]);
        dir[i] = (p[i + 1] - p[i]) * (1.0f / len[i]);
    }

    // Each station (a point of the line) has boundary points on its left and right side. A join's
    // outer side follows an arc; its inner side is the miter point where the two edges cross, so the
    // solid parts never overlap (a translucent track line would show darker joins otherwise).
    struct Station {
        std::vector<Edge> left, right;
        enum class Fill { None, FanFromLeft, FanFromRight, FanFromCenter } fill = Fill::None;
    };
    std::vector<Station> stations(p.size());
    stations.front().left.push_back({p[0] + leftOf(dir[0]) * h, leftOf(dir[0])});
    stations.front().right.push_back({p[0] - leftOf(dir[0]) * h, leftOf(dir[0]) * -1.0f});
    stations.back().left.push_back({p.back() + leftOf(dir.back()) * h, leftOf(dir.back())});
    stations.back().right.push_back({p.back() - leftOf(dir.back()) * h, leftOf(dir.back()) * -1.0f});
    for (std::size_t j = 1; j < segments; ++j) {
        Station& s = stations[j];
        const Vec2 d0 = dir[j - 1], d1 = dir[j];
        const Vec2 n0 = leftOf(d0), n1 = leftOf(d1);
        const float turn = cross(d0, d1);
        if (std::fabs(turn) < 1e-4f && dot(d0, d1) > 0.0f) {
            s.left.push_back({p[j] + n1 * h, n1});
            s.right.push_back({p[j] - n1 * h, n1 * -1.0f});
            continue;
        }
        const bool leftIsInner = turn > 0.0f;
        const float side = leftIsInner ? 1.0f : -1.0f;
        const Vec2 in0 = n0 * side, in1 = n1 * side;  // unit normals toward the inside of the turn
        std::vector<Edge> innerSide;
        std::vector<Edge> outerSide;
        outerSide.push_back({p[j] - in0 * h, in0 * -1.0f});
        const float a0 = std::atan2(-in0.y, -in0.x);
        const float sweep = std::atan2(cross(in0 * -1.0f, in1 * -1.0f), dot(in0, in1));
        for (int k = 1; k <= cornerVertices; ++k) {
            const Vec2 u = unitAt(a0 + sweep * static_cast<float>(k) / static_cast<float>(cornerVertices + 1));
            outerSide.push_back({p[j] + u * h, u});
        }
        outerSide.push_back({p[j] - in1 * h, in1 * -1.0f});
        const Vec2 bisector = normalized(in0 + in1);
        const float cosHalf = dot(bisector, in0);
        const float miter = cosHalf > 0.05f ? h / cosHalf : 1e9f;
        // The miter point must stay within both segments, or the edges would cross behind the line.
        const float reach = std::sqrt(std::max(0.0f, miter * miter - h * h));
        bool useMiter = reach <= std::min(len[j - 1], len[j]);
        if (useMiter) {
            innerSide.push_back({p[j] + bisector * miter, bisector});
        } else {
            innerSide.push_back({p[j] + in0 * h, in0});
            innerSide.push_back({p[j] + in1 * h, in1});
        }
        if (leftIsInner) {
            s.left = innerSide;
            s.right = outerSide;
            s.fill = useMiter ? Station::Fill::FanFromLeft : Station::Fill::FanFromCenter;
        } else {
            s.left = outerSide;
            s.right = innerSide;
            s.fill = useMiter ? Station::Fill::FanFromRight : Station::Fill::FanFromCenter;
        }
    }

    auto capArc = [&](Vec2 center, Vec2 from, std::vector<Edge>& out) {
        const float a0 = std::atan2(from.y, from.x);
        for (int k = 1; k <= capVertices; ++k) {
            const Vec2 u = unitAt(a0 - kPi * static_cast<float>(k) / static_cast<float>(capVertices + 1));
            out.push_back({center + u * h, u});
        }
    };

    // The closed boundary: left side forward, the end cap, right side backward, the start cap.
    std::vector<Edge> boundary;
    std::vector<std::vector<int>> leftAt(p.size()), rightAt(p.size());
    for (std::size_t j = 0; j < p.size(); ++j)
        for (const Edge& e : stations[j].left) {
            leftAt[j].push_back(static_cast<int>(boundary.size()));
            boundary.push_back(e);
        }
    const std::size_t endCapFirst = boundary.size();
    capArc(p.back(), leftOf(dir.back()), boundary);
    const std::size_t endCapLast = boundary.size();
    for (std::size_t j = p.size(); j-- > 0;)
        for (std::size_t k = stations[j].right.size(); k-- > 0;) {
            rightAt[j].insert(rightAt[j].begin(), static_cast<int>(boundary.size()));
            boundary.push_back(stations[j].right[k]);
        }
    const std::size_t startCapFirst = boundary.size();
    capArc(p.front(), leftOf(dir.front()) * -1.0f, boundary);
    const std::size_t startCapLast = boundary.size();

    const std::vector<int> in = rim(boundary, color);
    auto at = [&](int boundaryIndex) { return in[static_cast<std::size_t>(boundaryIndex)]; };

    for (std::size_t i = 0; i < segments; ++i) {
        const int l0 = at(leftAt[i].back()), r0 = at(rightAt[i].back());
        const int l1 = at(leftAt[i + 1].front()), r1 = at(rightAt[i + 1].front());
        solidQuad({l0, r0, r1, l1}, color);
    }
    for (std::size_t j = 1; j < segments; ++j) {
        const Station& s = stations[j];
        std::vector<int> loop;
        switch (s.fill) {
            case Station::Fill::None:
                break;
            case Station::Fill::FanFromLeft:
                for (int b : rightAt[j]) loop.push_back(at(b));
                fan(at(leftAt[j].front()), loop);
                break;
            case Station::Fill::FanFromRight:
                for (int b : leftAt[j]) loop.push_back(at(b));
                fan(at(rightAt[j].front()), loop);
                break;
            case Station::Fill::FanFromCenter: {
                for (int b : leftAt[j]) loop.push_back(at(b));
                for (auto it = rightAt[j].rbegin(); it != rightAt[j].rend(); ++it) loop.push_back(at(*it));
                loop.push_back(loop.front());
                fan(vertex(p[j], color, 1.0f), loop);
                break;
            }
        }
    }
    if (capVertices > 0) {
        std::vector<int> endLoop{at(leftAt.back().back())};
        for (std::size_t b = endCapFirst; b < endCapLast; ++b) endLoop.push_back(at(static_cast<int>(b)));
        endLoop.push_back(at(rightAt.back().back()));
        fan(vertex(p.back(), color, 1.0f), endLoop);
        std::vector<int> startLoop{at(rightAt.front().front())};
        for (std::size_t b = startCapFirst; b < startCapLast; ++b) startLoop.push_back(at(static_cast<int>(b)));
        startLoop.push_back(at(leftAt.front().front()));
        fan(vertex(p.front(), color, 1.0f), startLoop);
    }
}

void ShapeMesh::add(const eng::DrawCmd& cmd) {
    using Kind = eng::DrawCmd::Kind;
    switch (cmd.kind) {
        case Kind::Circle: circle(cmd.center, cmd.radius, cmd.color); break;
        case Kind::Ring: ring(cmd.center, cmd.radius, cmd.width, cmd.color); break;
        case Kind::RoundRect: roundRect(cmd.center, cmd.size, cmd.corner, cmd.color); break;
        case Kind::Star: star(cmd.center, cmd.radius, cmd.innerRadius, cmd.starPoints, cmd.color); break;
        case Kind::Polyline:
            polyline(cmd.points, cmd.width, cmd.cornerVertices, cmd.capVertices, cmd.color);
            break;
        // Text adds no triangles, so the caller has to draw these commands another way.
        case Kind::Text: break;
    }
}

}  // namespace sdl
