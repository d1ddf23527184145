// The software renderer draws the draw list as a person would see it: filled shapes with soft edges,
// a translucent track line with even colour through its joins, caps that follow the cap count, text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/sdl/Desktop.h"
#include "platform/sdl/DrawListRenderer.h"

namespace {

using eng::Color;
using eng::DrawCmd;
using eng::DrawList;
using eng::Vec2;

constexpr int kW = 200;
constexpr int kH = 200;
const Color kBg = Color::hex(0x204060);

struct Rgb {
    int r, g, b;
};
Rgb rgb(const png::Image& img, int x, int y) {
    const std::uint32_t p = img.pixel(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff)};
}
bool near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
const Rgb kBgRgb{0x20, 0x40, 0x60};

DrawList listWith(std::vector<DrawCmd> cmds) {
    DrawList list;
    list.clear = kBg;
    list.screenSize = {kW, kH};
    list.cmds = std::move(cmds);
    return list;
}

DrawCmd shape(DrawCmd::Kind kind, Vec2 center, Color color) {
    DrawCmd c;
    c.kind = kind;
    c.center = center;
    c.color = color;
    return c;
}

TEST(DrawListRendererTest, circle_is_filled_inside_clear_outside_and_blended_on_its_edge) {
    DrawCmd circle = shape(DrawCmd::Kind::Circle, {100.0f, 100.0f}, Color::hex(0xffffff));
    circle.radius = 40.5f;  // the edge runs through the middle of pixel column 140
    const png::Image img = sdl::renderDrawList(listWith({circle}), kW, kH);
    EXPECT_TRUE(near(rgb(img, 100, 100), {255, 255, 255}));
    EXPECT_TRUE(near(rgb(img, 100, 100 - 38), {255, 255, 255}));
    EXPECT_TRUE(near(rgb(img, 100, 100 - 42), kBgRgb));
    EXPECT_TRUE(near(rgb(img, 170, 170), kBgRgb));
    // Antialiasing: the pixel the circle's edge runs through is a mix, not one of the two colours.
    const Rgb edge = rgb(img, 140, 100);
    EXPECT_GT(edge.r, kBgRgb.r + 20);
    EXPECT_LT(edge.r, 255 - 20);
}

TEST(DrawListRendererTest, rounded_rectangle_fills_its_box_and_rounds_its_corners) {
    DrawCmd rect = shape(DrawCmd::Kind::RoundRect, {100.0f, 100.0f}, Color::hex(0xff0000));
    rect.size = {120.0f, 80.0f};
    rect.corner = 30.0f;
    const png::Image img = sdl::renderDrawList(listWith({rect}), kW, kH);
    EXPECT_TRUE(near(rgb(img, 100, 100), {255, 0, 0}));
    EXPECT_TRUE(near(rgb(img, 45, 100), {255, 0, 0}));   // left edge, middle
    EXPECT_TRUE(near(rgb(img, 100, 63), {255, 0, 0}));   // top edge, middle
    EXPECT_TRUE(near(rgb(img, 42, 62), kBgRgb));         // the corner is cut away
    EXPECT_TRUE(near(rgb(img, 100, 145), kBgRgb));
}

// A rounded box is one shape however its solid part is cut into triangles: away from its soft rim,
// every pixel is the pixel of the same colour filled in one piece. The software renderer turns two
// triangles that make an upright rectangle into a rectangle fill of its own, with its own rounding,
// and a cut between two such pieces would show as a line of pixels left out or blended twice.
TEST(DrawListRendererTest, a_rounded_box_is_filled_as_if_in_one_piece) {
    struct Case {
        const char* what;
        Vec2 center, size;
        float corner, alpha;
    };
    const Case cases[] = {
        {"a card at fractional pixels, translucent", {100.3f, 100.7f}, {120.4f, 80.2f}, 20.0f, 0.8f},
        {"a tile, opaque", {99.5f, 101.25f}, {61.7f, 61.7f}, 12.0f, 1.0f},
        {"a wide slot with a small corner", {100.6f, 99.9f}, {170.3f, 36.6f}, 4.0f, 0.6f},
        {"a button at whole pixels", {100.0f, 100.0f}, {150.0f, 90.0f}, 30.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawCmd box = shape(DrawCmd::Kind::RoundRect, c.center, Color::hex(0xffc040, c.alpha));
        box.size = c.size;
        box.corner = c.corner;
        const png::Image drawn = sdl::renderDrawList(listWith({box}), kW, kH);

        // The same colour filled once over the whole box, on the same backdrop.
        png::Image whole;
        whole.width = kW;
        whole.height = kH;
        whole.rgba.resize(static_cast<std::size_t>(kW * kH * 4));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, kBgRgb.r, kBgRgb.g, kBgRgb.b, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0xff, 0xc0, 0x40, static_cast<Uint8>(std::lround(c.alpha * 255.0f)));
        SDL_RenderFillRect(renderer, nullptr);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, whole.rgba.data(), kW * 4);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);

        // The pixels at least two pixels inside the outline, corners left out.
        const float left = c.center.x - c.size.x / 2 + 2.0f, right = c.center.x + c.size.x / 2 - 2.0f;
        const float top = c.center.y - c.size.y / 2 + 2.0f, bottom = c.center.y + c.size.y / 2 - 2.0f;
        int differ = 0;
        std::string first;
        for (int y = static_cast<int>(std::ceil(top)); y + 1 <= bottom; ++y)
            for (int x = static_cast<int>(std::ceil(left)); x + 1 <= right; ++x) {
                const bool inCornerX = x < left + c.corner || x + 1 > right - c.corner;
                const bool inCornerY = y < top + c.corner || y + 1 > bottom - c.corner;
                if (inCornerX && inCornerY) continue;
                if (near(rgb(drawn, x, y), rgb(whole, x, y), 2)) continue;
                if (differ++ == 0) first = std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_EQ(differ, 0) << "pixels unlike the box filled in one piece, the first at " << first;
    }
}

// A box over the whole window hides what lies under it only when it is opaque, square and covers it
// all: the corner pixel shows what is under it (a red square there) whenever the box leaves it.
TEST(DrawListRendererTest, a_backdrop_hides_what_lies_under_it_only_where_it_covers) {
    struct Case {
        const char* what;
        Vec2 size;
        float corner;
        float alpha;
        bool redShows;
    };
    const Case cases[] = {
        {"opaque, square, the whole window", {kW, kH}, 0.0f, 1.0f, false},
        {"rounded corners", {kW, kH}, 20.0f, 1.0f, true},
        {"translucent", {kW, kH}, 0.0f, 0.5f, true},
        {"a pixel short of the window", {kW - 2.0f, kH}, 0.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawCmd red = shape(DrawCmd::Kind::RoundRect, {4.0f, 100.0f}, Color::hex(0xff0000));
        red.size = {8.0f, 200.0f};
        DrawCmd box = shape(DrawCmd::Kind::RoundRect, {kW / 2.0f, kH / 2.0f}, Color::hex(0x00ff00, c.alpha));
        box.size = c.size;
        box.corner = c.corner;
        DrawCmd top = shape(DrawCmd::Kind::Circle, {100.0f, 100.0f}, Color::hex(0xffffff));
        top.radius = 20.0f;
        const png::Image img = sdl::renderDrawList(listWith({red, box, top}), kW, kH);
        EXPECT_TRUE(near(rgb(img, 100, 100), {255, 255, 255}));  // what is drawn after the box still shows
        EXPECT_EQ(rgb(img, 0, 0).r > 100, c.redShows);
        if (c.alpha == 1.0f) {
            EXPECT_TRUE(near(rgb(img, 100, 150), {0, 255, 0}));
        }
    }
}

TEST(DrawListRendererTest, ring_leaves_its_middle_open_and_star_fills_its_points) {
    DrawCmd ring = shape(DrawCmd::Kind::Ring, {50.0f, 50.0f}, Color::hex(0x00ff00));
    ring.radius = 40.0f;
    ring.width = 8.0f;
    DrawCmd star = shape(DrawCmd::Kind::Star, {150.0f, 150.0f}, Color::hex(0xffff00));
    star.radius = 40.0f;
    star.innerRadius = 18.0f;
    star.starPoints = 5;
    const png::Image img = sdl::renderDrawList(listWith({ring, star}), kW, kH);
    EXPECT_TRUE(near(rgb(img, 50, 50), kBgRgb));
    EXPECT_TRUE(near(rgb(img, 50, 14), {0, 255, 0}));
    EXPECT_TRUE(near(rgb(img, 150, 150), {255, 255, 0}));
    EXPECT_TRUE(near(rgb(img, 150, 114), {255, 255, 0}));  // the top point
    EXPECT_TRUE(near(rgb(img, 150, 185), kBgRgb));         // between the two lower points
}

TEST(DrawListRendererTest, translucent_track_line_has_one_shade_through_its_joins) {
    // A zigzag with sharp-ish joins, half transparent: any overlap of its triangles would show as a
    // darker (here: whiter) patch at the joins.
    DrawCmd line = shape(DrawCmd::Kind::Polyline, {}, Color::hex(0xffffff, 0.5f));
    line.points = {{20.0f, 150.0f}, {70.0f, 50.0f}, {120.0f, 150.0f}, {180.0f, 60.0f}};
    line.width = 24.0f;
    line.cornerVertices = 6;
    line.capVertices = 6;
    const png::Image img = sdl::renderDrawList(listWith({line}), kW, kH);
    const Rgb mid = rgb(img, 45, 100);  // halfway along the first segment
    EXPECT_GT(mid.r, kBgRgb.r + 60);
    for (auto [x, y] : {std::pair{70, 54}, {70, 60}, {120, 146}, {120, 140}, {66, 50}, {74, 50}})
        EXPECT_TRUE(near(rgb(img, x, y), mid, 4)) << "at " << x << "," << y;
}

TEST(DrawListRendererTest, line_caps_and_joins_follow_their_vertex_counts) {
    auto render = [](int corner, int cap) {
        DrawCmd line = shape(DrawCmd::Kind::Polyline, {}, Color::hex(0xffffff));
        line.points = {{40.0f, 100.0f}, {100.0f, 100.0f}, {100.0f, 160.0f}};
        line.width = 30.0f;
        line.cornerVertices = corner;
        line.capVertices = cap;
        return sdl::renderDrawList(listWith({line}), kW, kH);
    };
    const png::Image round = render(8, 8);
    const png::Image flat = render(0, 0);
    // Just past the start point, inside the half width: a round cap covers it, a flat end does not.
    EXPECT_TRUE(near(rgb(round, 30, 100), {255, 255, 255}));
    EXPECT_TRUE(near(rgb(flat, 30, 100), kBgRgb));
    // The outer corner of the right-angle join: round reaches out along the diagonal, a bevel
    // cuts it off closer in.
    EXPECT_TRUE(near(rgb(round, 109, 91), {255, 255, 255}));
    EXPECT_TRUE(near(rgb(flat, 111, 89), kBgRgb));
}

TEST(DrawListRendererTest, text_is_drawn_in_its_colour_around_its_centre) {
    DrawCmd text = shape(DrawCmd::Kind::Text, {100.0f, 100.0f}, Color::hex(0xff0000));
    text.text = "W";
    text.fontSize = 80.0f;
    text.bold = true;
    const png::Image img = sdl::renderDrawList(listWith({text}), kW, kH);
    int red = 0, minX = kW, maxX = 0, minY = kH, maxY = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (near(rgb(img, x, y), {255, 0, 0}, 10)) {
                ++red;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GT(red, 300) << "no glyph drawn: is content/fonts there?";
    EXPECT_NEAR(0.5 * (minX + maxX), 100.0, 3.0);
    EXPECT_NEAR(0.5 * (minY + maxY), 100.0, 3.0);  // the capital sits on the centre line
    EXPECT_NEAR(maxY - minY, 0.714 * 80.0, 4.0);   // the font's capital height
}

// Every glyph of a frame is in the atlas when it is drawn: a frame needing more than the texture
// holds grows it, a later frame of other glyphs starts it over, and text and shapes keep their order.
TEST(DrawListRendererTest, glyphs_that_overflow_the_atlas_grow_it_or_start_it_over) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        sdl::DrawListRenderer painter(renderer);
        ASSERT_TRUE(painter.text().hasFont()) << "is content/fonts there?";
        auto bigLetters = [](const char* letter, float fromSize) {
            std::vector<DrawCmd> cmds;
            for (int i = 0; i < 12; ++i) {
                DrawCmd big = shape(DrawCmd::Kind::Text, {-400.0f, -400.0f}, Color::hex(0x00ff00));
                big.text = letter;
                big.fontSize = fromSize + 10.0f * static_cast<float>(i);
                cmds.push_back(big);
            }
            return cmds;
        };
        const int first = painter.text().side();
        painter.draw(listWith(bigLetters("W", 150.0f)));
        EXPECT_GT(painter.text().side(), first) << "the frame's glyphs did not fit the first texture";
        const int grown = painter.text().side();

        for (const char* letter : {"M", "Q", "O", "B"}) painter.draw(listWith(bigLetters(letter, 150.0f)));
        EXPECT_EQ(painter.text().side(), grown) << "frames that fit alone start the texture over";
        EXPECT_LT(painter.text().glyphCount(), 5u * 12u);

        std::vector<DrawCmd> cmds = bigLetters("W", 150.0f);
        DrawCmd text = shape(DrawCmd::Kind::Text, {100.0f, 100.0f}, Color::hex(0xff0000));
        text.text = "HH";
        text.fontSize = 80.0f;
        cmds.push_back(text);
        DrawCmd cover = shape(DrawCmd::Kind::RoundRect, {150.0f, 100.0f}, Color::hex(0xffffff));
        cover.size = {100.0f, 200.0f};
        cmds.push_back(cover);
        painter.draw(listWith(cmds));
        png::Image img;
        img.width = kW;
        img.height = kH;
        img.rgba.resize(static_cast<std::size_t>(kW * kH * 4));
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), kW * 4);
        int redLeft = 0, redRight = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (near(rgb(img, x, y), {255, 0, 0}, 10)) ++(x < 100 ? redLeft : redRight);
        EXPECT_GT(redLeft, 300) << "the first H is drawn";
        EXPECT_EQ(redRight, 0) << "the box drawn after the text lies over the second H";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
