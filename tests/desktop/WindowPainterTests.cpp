// A window's frames repaint only what changed and still show what a whole repaint would: the changed
// rectangle covers a moved object's old place and new, a back buffer of known age is repainted where
// it is out of date, and on the real GL window under Xvfb the screen after each frame matches the
// frame painted whole, with the driver's help and with the canvas kept for drivers without it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <SDL_syswm.h>

#include "platform/sdl/WindowPainter.h"
#include "tests/desktop/UnderXvfb.h"

namespace {

using eng::Color;
using eng::DrawCmd;
using eng::DrawList;

constexpr const char* kChildFlag = "QUILLORN_PAINTER_CHILD";
constexpr int kW = 240;
constexpr int kH = 320;

DrawCmd box(float x, float y, float w, float h, Color color) {
    DrawCmd c;
    c.kind = DrawCmd::Kind::RoundRect;
    c.center = {x, y};
    c.size = {w, h};
    c.corner = 8.0f;
    c.color = color;
    return c;
}

DrawCmd disc(float x, float y, float radius, Color color) {
    DrawCmd c;
    c.kind = DrawCmd::Kind::Circle;
    c.center = {x, y};
    c.radius = radius;
    c.color = color;
    return c;
}

DrawList frame(std::vector<DrawCmd> cmds, Color clear = Color::hex(0x203040)) {
    DrawList list;
    list.clear = clear;
    list.screenSize = {kW, kH};
    list.cmds = std::move(cmds);
    return list;
}

bool sameRect(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

std::string describe(const std::optional<SDL_Rect>& r) {
    if (!r) return "nothing";
    return std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->w) + "x" + std::to_string(r->h);
}

TEST(WindowPainterTest, changed_area_covers_what_moved_appeared_or_went) {
    const DrawCmd a = box(50.0f, 60.0f, 20.0f, 20.0f, Color::hex(0xff0000));
    const DrawCmd b = box(150.0f, 200.0f, 40.0f, 10.0f, Color::hex(0x00ff00));
    const DrawCmd c = disc(120.0f, 100.0f, 10.0f, Color::hex(0xffffff, 0.5f));
    DrawCmd bMoved = b;
    bMoved.center = {170.0f, 250.0f};
    DrawCmd bRecoloured = b;
    bRecoloured.color = Color::hex(0x0000ff);
    const std::optional<SDL_Rect> whole = SDL_Rect{0, 0, kW, kH};
    // Bounds grow by a soft edge, so each expected rectangle is what changedArea makes of the
    // commands' own bounds: here the union of the commands that differ, in whole pixels.
    const auto around = [](std::vector<DrawCmd> cmds) {
        eng::Box u;
        for (const DrawCmd& cmd : cmds) u = u.united(eng::bounds(cmd));
        const int l = static_cast<int>(std::floor(u.left)) - 1, t = static_cast<int>(std::floor(u.top)) - 1;
        const int r = static_cast<int>(std::ceil(u.right)) + 1, btm = static_cast<int>(std::ceil(u.bottom)) + 1;
        return std::optional<SDL_Rect>(SDL_Rect{l, t, r - l, btm - t});
    };
    struct Case {
        const char* what;
        DrawList next, shown;
        std::optional<SDL_Rect> want;
    } cases[] = {
        {"drawn alike", frame({a, b, c}), frame({a, b, c}), std::nullopt},
        {"moved: its old place and its new", frame({a, bMoved, c}), frame({a, b, c}), around({b, bMoved})},
        {"recoloured in the middle", frame({a, bRecoloured, c}), frame({a, b, c}), around({b})},
        {"appeared between two", frame({a, c, b}), frame({a, b}), around({c})},
        {"gone from the end", frame({a}), frame({a, c}), around({c})},
        {"another clear colour", frame({a}, Color::hex(0x000000)), frame({a}), whole},
    };
    for (const Case& k : cases)
        EXPECT_TRUE(sameRect(sdl::changedArea(k.next, k.shown), k.want))
            << k.what << ": got " << describe(sdl::changedArea(k.next, k.shown)) << ", want " << describe(k.want);
}

TEST(WindowPainterTest, stale_area_adds_what_the_frames_since_the_back_buffer_changed) {
    const SDL_Rect now{10, 10, 10, 10};
    const std::deque<SDL_Rect> recent{{100, 100, 10, 10}, {50, 0, 10, 10}};  // the frame on screen's first
    struct Case {
        int age;
        std::optional<SDL_Rect> want;
    } cases[] = {
        {0, std::nullopt},                  // unknown pixels
        {1, now},                           // it holds the frame on screen
        {2, SDL_Rect{10, 10, 100, 100}},    // and the one before: the screen's own change is missing
        {3, SDL_Rect{10, 0, 100, 110}},     // two frames behind
        {4, std::nullopt},                  // older than the changes remembered
    };
    for (const Case& k : cases)
        EXPECT_TRUE(sameRect(sdl::staleArea(now, recent, k.age), k.want))
            << "age " << k.age << ": got " << describe(sdl::staleArea(now, recent, k.age)) << ", want " << describe(k.want);
}

// The screen as the X server shows the window, rows from the top, as 0xAABBGGRR.
std::vector<Uint32> screenPixels(SDL_Window* window, SDL_Renderer* renderer) {
    using GetImage = XImage* (*)(Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int);
    using Sync = int (*)(Display*, Bool);
    static void* x11 = SDL_LoadObject("libX11.so.6");  // SDL's own X client library, already loaded
    const auto getImage = reinterpret_cast<GetImage>(SDL_LoadFunction(x11, "XGetImage"));
    const auto sync = reinterpret_cast<Sync>(SDL_LoadFunction(x11, "XSync"));
    std::vector<Uint32> pixels(static_cast<std::size_t>(kW) * kH);
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!getImage || !sync || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return pixels;
    SDL_RenderFlush(renderer);
    sync(wm.info.x11.display, False);
    XImage* image = getImage(wm.info.x11.display, wm.info.x11.window, 0, 0, kW, kH, AllPlanes, ZPixmap);
    if (!image) return pixels;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Uint32 p = 0;  // a 24-bit TrueColor pixel: 0x00RRGGBB
            std::memcpy(&p, image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line + 4 * x, 4);
            pixels[static_cast<std::size_t>(y) * kW + x] =
                0xff000000u | ((p & 0xff) << 16) | (p & 0xff00) | ((p >> 16) & 0xff);
        }
    image->f.destroy_image(image);  // XDestroyImage, a macro of Xutil.h
    return pixels;
}

// The frame painted whole into a texture of the same renderer, rows from the top.
std::vector<Uint32> wholePixels(SDL_Renderer* renderer, sdl::DrawListRenderer& painter, const DrawList& list) {
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
    std::vector<Uint32> pixels(static_cast<std::size_t>(kW) * kH);
    if (!target) return pixels;
    SDL_SetRenderTarget(renderer, target);
    painter.draw(list);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), kW * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    return pixels;
}

// Pixels whose channels differ by more than the rounding of two GL paths, and where the first is.
int differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int* firstX, int* firstY) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff);
            if (d > 2 || d < -2) {
                if (count++ == 0) {
                    *firstX = static_cast<int>(i % kW);
                    *firstY = static_cast<int>(i / kW);
                }
                break;
            }
        }
    return count;
}

TEST(WindowPainterTest, the_screen_after_each_frame_is_the_frame_painted_whole) {
    if (!testsupport::underXvfb(kChildFlag)) {
        const int status = testsupport::rerunUnderXvfb(kChildFlag, "WindowPainterTest.the_screen_*", "640x480x24");
        if (status < 0) GTEST_SKIP() << "xvfb-run is not installed";
        EXPECT_EQ(status, 0) << "the painter test failed under Xvfb (output above)";
        return;
    }

    // A still backdrop of buttons with a glow that grows behind one, a button that moves away, a
    // frame that changes nothing, one that changes everything, and small changes after it.
    std::vector<DrawCmd> buttons;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            buttons.push_back(box(40.0f + 80.0f * col, 40.0f + 70.0f * row, 60.0f, 50.0f, Color::hex(0x6080c0)));
    const auto withGlow = [&](float radius, float alpha, std::size_t behind) {
        std::vector<DrawCmd> cmds = buttons;
        cmds.insert(cmds.begin() + static_cast<long>(behind), disc(buttons[behind].center.x, buttons[behind].center.y,
                                                                    radius, Color::hex(0xfff3b0, alpha)));
        return cmds;
    };
    std::vector<DrawCmd> moved = withGlow(40.0f, 0.6f, 4);
    moved.back().center = {150.0f, 290.0f};  // the last button, from the bottom right corner
    const std::vector<DrawList> frames{
        frame(buttons),
        frame(withGlow(30.0f, 0.2f, 4)),
        frame(withGlow(36.0f, 0.5f, 4)),
        frame(withGlow(40.0f, 0.6f, 4)),
        frame(moved),
        frame(moved),
        frame(moved, Color::hex(0x402020)),
        frame(withGlow(30.0f, 0.3f, 1), Color::hex(0x402020)),
        frame(withGlow(38.0f, 0.7f, 1), Color::hex(0x402020)),
    };

    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The driver's help three ways: the window as SDL makes it (Mesa shows part of the back buffer
    // without a swap), the window in a pixel format whose swaps copy, and no help (the canvas).
    enum class Help { AsMade, CopyingSwaps, Canvas };
    for (const Help help : {Help::AsMade, Help::CopyingSwaps, Help::Canvas}) {
        const bool askDriver = help != Help::Canvas;
        if (help == Help::CopyingSwaps) sdl::askForKeptBackBuffer();
        SDL_Window* window = SDL_CreateWindow("painter", 0, 0, kW, kH, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);  // the GL window is made with the renderer
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        ASSERT_STREQ(info.name, "opengl") << "the window test reads the screen through GL";
        {
            sdl::WindowPainter painter(renderer, askDriver);
            switch (help) {
                case Help::AsMade:
                    EXPECT_EQ(painter.backBuffer(), sdl::BackBuffer::Kind::Kept)
                        << "Mesa under Xvfb keeps the back buffer when it shows a part of it";
                    break;
                case Help::CopyingSwaps:
                    EXPECT_EQ(painter.backBuffer(), sdl::BackBuffer::Kind::Copied)
                        << "Mesa under Xvfb offers formats whose swaps copy";
                    break;
                case Help::Canvas: EXPECT_EQ(painter.backBuffer(), sdl::BackBuffer::Kind::Unknown); break;
            }
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            const DrawList* shown = nullptr;
            for (std::size_t i = 0; i < frames.size(); ++i) {
                const bool drew = painter.show(frames[i], shown);
                EXPECT_EQ(drew, i != 5) << "frame " << i << ": only a frame drawn alike is skipped";
                shown = &frames[i];
                int x = 0, y = 0;
                const int bad =
                    differing(screenPixels(window, renderer), wholePixels(renderer, painter.renderer(), frames[i]), &x, &y);
                EXPECT_EQ(bad, 0) << (help == Help::AsMade ? "with the driver's help" : help == Help::CopyingSwaps ? "with copying swaps" : "with the canvas") << ", frame " << i
                                  << ": first at " << x << "," << y;
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
}

}  // namespace

namespace {

// A button as the menu draws one: a shadow, the face over it, its number and a small badge.
std::vector<DrawCmd> button(float x, float y, const char* number) {
    DrawCmd shadow = box(x, y + 2.0f, 60.0f, 54.0f, Color::hex(0x000000, 0.18f));
    shadow.corner = 16.0f;
    DrawCmd face = box(x, y, 60.0f, 50.0f, Color::hex(0xf5efe0));
    face.corner = 15.0f;
    DrawCmd label;
    label.kind = DrawCmd::Kind::Text;
    label.center = {x, y};
    label.text = number;
    label.fontSize = 22.0f;
    label.bold = true;
    label.color = Color::hex(0x304060);
    DrawCmd badge;
    badge.kind = DrawCmd::Kind::Ring;
    badge.center = {x + 22.0f, y - 16.0f};
    badge.radius = 7.0f;
    badge.width = 2.5f;
    badge.color = Color::hex(0xffffff, 0.8f);
    return {shadow, face, label, badge};
}

DrawList buttonsScrolledBy(float dy) {
    std::vector<DrawCmd> cmds{box(120.0f, 250.0f, 240.0f, 140.0f, Color::hex(0x183050))};  // too big to keep
    const char* numbers[] = {"7", "8", "9", "10", "11", "12"};
    for (int i = 0; i < 6; ++i) {
        const std::vector<DrawCmd> b = button(45.3f + 75.0f * static_cast<float>(i % 3), 60.6f + 80.0f * static_cast<float>(i / 3) + dy,
                                              numbers[i]);
        cmds.insert(cmds.end(), b.begin(), b.end());
    }
    return frame(cmds);
}

// Runs `body` with a GL renderer on a hidden window, in this program run again under Xvfb for the
// tests `filter` names (skipped where xvfb-run is missing).
void withGlRenderer(const char* filter, const char* what, const std::function<void(SDL_Renderer*)>& body) {
    if (!testsupport::underXvfb(kChildFlag)) {
        const int status = testsupport::rerunUnderXvfb(kChildFlag, filter, "640x480x24");
        if (status < 0) GTEST_SKIP() << "xvfb-run is not installed";
        EXPECT_EQ(status, 0) << what << " failed under Xvfb (output above)";
        return;
    }
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow(what, 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    body(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace

TEST(WindowPainterTest, a_group_drawn_from_its_picture_looks_as_it_did_drawn_directly) {
    withGlRenderer("WindowPainterTest.a_group_*", "the picture test", [](SDL_Renderer* renderer) {
        sdl::DrawListRenderer kept(renderer);
        const DrawList still = buttonsScrolledBy(0.0f);
        const std::vector<Uint32> direct = wholePixels(renderer, kept, still);  // each group seen once: drawn directly
        EXPECT_EQ(kept.pictures().pictureCount(), 0u);
        const std::vector<Uint32> fromPictures = wholePixels(renderer, kept, still);
        EXPECT_EQ(kept.pictures().pictureCount(), 6u) << "every button is kept once seen again; the big box is not";
        int x = 0, y = 0;
        EXPECT_EQ(differing(fromPictures, direct, &x, &y), 0) << "first at " << x << "," << y;

        // Scrolled by any amount, the buttons are the same pictures, drawn where a fresh painter
        // would draw them.
        for (const float dy : {17.0f, -23.4f, 0.5f}) {
            const DrawList scrolled = buttonsScrolledBy(dy);
            const std::vector<Uint32> shown = wholePixels(renderer, kept, scrolled);
            sdl::DrawListRenderer fresh(renderer);
            EXPECT_EQ(differing(shown, wholePixels(renderer, fresh, scrolled), &x, &y), 0)
                << "scrolled by " << dy << ": first at " << x << "," << y;
            EXPECT_EQ(kept.pictures().pictureCount(), 6u) << "scrolled by " << dy;
        }

        // A renderer that lost its textures' pixels paints its pictures again.
        kept.pictures().forget();
        EXPECT_EQ(differing(wholePixels(renderer, kept, still), direct, &x, &y), 0) << "first at " << x << "," << y;
        EXPECT_EQ(kept.pictures().pictureCount(), 0u) << "the frame after the loss is drawn directly";
        EXPECT_EQ(differing(wholePixels(renderer, kept, still), direct, &x, &y), 0) << "first at " << x << "," << y;
        EXPECT_EQ(kept.pictures().pictureCount(), 6u);
    });
}

// An opaque square box is filled straight inside and blended only along its edge; it looks as the
// same box a hair short of opaque, which is drawn blended all over.
TEST(WindowPainterTest, an_opaque_box_filled_straight_looks_as_one_blended_all_over) {
    withGlRenderer("WindowPainterTest.an_opaque_*", "the box test", [](SDL_Renderer* renderer) {
        sdl::DrawListRenderer painter(renderer);
        const auto boxes = [](float alpha) {
            std::vector<DrawCmd> cmds{disc(120.0f, 160.0f, 90.0f, Color::hex(0xffd040, 0.5f))};
            for (const float edge : {0.0f, 0.25f, 0.5f, 0.8f}) {
                DrawCmd b = box(60.0f + edge + 120.0f * (edge > 0.3f ? 1.0f : 0.0f), 80.0f + edge + 150.0f * (edge == 0.25f || edge == 0.8f ? 1.0f : 0.0f),
                                70.0f + edge, 50.0f - edge, Color::hex(0x3060a0, alpha));
                b.corner = 0.0f;
                cmds.push_back(b);
            }
            cmds.push_back(box(120.0f, 2.5f, 240.0f, 5.0f, Color::hex(0xffffff, alpha)));  // along the top
            cmds.back().corner = 0.0f;
            return frame(cmds);
        };
        int x = 0, y = 0;
        EXPECT_EQ(differing(wholePixels(renderer, painter, boxes(1.0f)), wholePixels(renderer, painter, boxes(254.6f / 255.0f)), &x, &y), 0)
            << "first at " << x << "," << y;
    });
}

// More groups than the picture texture holds at first: it grows once, and then holds them all.
TEST(WindowPainterTest, a_full_picture_texture_grows_once_and_then_holds_every_group) {
    withGlRenderer("WindowPainterTest.a_full_*", "the picture texture test", [](SDL_Renderer* renderer) {
        // 200 buttons of 64 x 60 pixels a picture, numbered apart: about 130 fit in the first texture.
        std::vector<DrawCmd> cmds;
        for (int i = 0; i < 200; ++i) {
            const std::vector<DrawCmd> b =
                button(40.0f + 80.0f * static_cast<float>(i % 3), 40.0f + 80.0f * static_cast<float>(i / 3), std::to_string(i).c_str());
            cmds.insert(cmds.end(), b.begin(), b.end());
        }
        const DrawList many = frame(cmds);
        sdl::DrawListRenderer painter(renderer);
        const std::vector<Uint32> direct = wholePixels(renderer, painter, many);
        std::vector<std::size_t> counts;
        for (int f = 0; f < 3; ++f) {
            const std::vector<Uint32> shown = wholePixels(renderer, painter, many);
            int x = 0, y = 0;
            EXPECT_EQ(differing(shown, direct, &x, &y), 0) << "frame " << f << ": first at " << x << "," << y;
            counts.push_back(painter.pictures().pictureCount());
        }
        EXPECT_GT(counts[0], 100u) << "the first texture fills";
        EXPECT_LT(counts[0], 200u);
        EXPECT_EQ(counts[1], 0u) << "the frame after it grows draws directly";
        EXPECT_EQ(counts[2], 200u) << "then every button is a picture";
        EXPECT_EQ(painter.pictures().height(), sdl::PictureCache::kMaxHeight);
    });
}
