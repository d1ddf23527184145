#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include "../EngineTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {

using eng::Color;
using eng::Vec3;

eng::Sprite box(Color color) { return {"box", {{eng::SpriteShape::Kind::RoundRect, color}}}; }

// Commands of one colour: each object below draws in its own.
int drawn(const eng::DrawList& list, Color color) {
    int n = 0;
    for (const eng::DrawCmd& cmd : list.cmds) n += cmd.color == color ? 1 : 0;
    return n;
}

// The screen is the 1080 x 1920 layout at scale 1.
struct Frame {
    enginetest::TestRuntime engine;
    Frame() { engine.rt().setScreenSize({1080.0f, 1920.0f}); }
    eng::GameObject& image(eng::GameObject* parent, const std::string& name, Vec3 at, eng::Vec2 size, const eng::Sprite& sprite) {
        eng::GameObject& o = parent ? parent->createChild(name) : engine.scene().createObject(name);
        o.setPosition(at);
        o.add<eng::RectSize>(size.x, size.y);
        eng::Image& image = o.add<eng::Image>();
        image.sprite = &sprite;
        image.tint = Color::hex(0xffffff);
        return o;
    }
    eng::DrawList render() {
        eng::DrawList list;
        engine.rt().render(list);
        return list;
    }
};

// Only what shows is drawn: an object wholly off the screen, or wholly scrolled out of its scroll
// view's window, is left out; one that reaches in even by a little is kept.
TEST(SceneRendererTest, LeavesOutWhatMissesTheScreenOrItsScrollWindow) {
    Frame f;
    struct Case {
        const char* name;
        Vec3 at;
        bool inList;
        bool shown;
    };
    // The window spans y 300 to 1300; every box is 100 x 100.
    const Case cases[] = {
        {"inside the window", {540.0f, 800.0f, 0.0f}, true, true},
        {"across its top edge", {540.0f, 280.0f, 0.0f}, true, true},
        {"scrolled above it", {540.0f, 150.0f, 0.0f}, true, false},
        {"scrolled below it", {540.0f, 1400.0f, 0.0f}, true, false},
        {"above it, not in the list", {540.0f, 150.0f, 0.0f}, false, true},
        {"left of the screen", {-60.0f, 800.0f, 0.0f}, false, false},
        {"just reaching in from the right", {1120.0f, 800.0f, 0.0f}, false, true},
        {"below the screen", {540.0f, 2000.0f, 0.0f}, false, false},
    };
    eng::GameObject& window = f.engine.scene().createObject("window");
    window.setPosition({540.0f, 300.0f, 0.0f});
    window.add<eng::ScrollView>().viewHeight = 1000.0f;
    eng::GameObject& content = window.createChild("content");
    std::vector<eng::Sprite> sprites;
    sprites.reserve(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        sprites.push_back(box(Color::hex(0x100000 + static_cast<std::uint32_t>(i))));
        f.image(cases[i].inList ? &content : nullptr, cases[i].name, cases[i].at, {100.0f, 100.0f}, sprites[i]);
    }
    const eng::DrawList list = f.render();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(drawn(list, sprites[i].shapes[0].color), cases[i].shown ? 1 : 0) << cases[i].name;
}

// Text is measured only by the backend, so a label is kept while any of it could reach the screen.
TEST(SceneRendererTest, KeepsTextThatMayReachTheScreen) {
    Frame f;
    auto label = [&](const std::string& name, Vec3 at, std::string text, Color color) {
        eng::GameObject& o = f.engine.scene().createObject(name);
        o.setPosition(at);
        eng::Text& t = o.add<eng::Text>();
        t.text = std::move(text);
        t.fontSize = 50.0f;
        t.color = color;
    };
    label("long, centred left of the screen", {-200.0f, 500.0f, 0.0f}, "a line of twenty chars", Color::hex(0x000001));
    label("short, far off", {-200.0f, 700.0f, 0.0f}, "12", Color::hex(0x000002));
    const eng::DrawList list = f.render();
    EXPECT_EQ(drawn(list, Color::hex(0x000001)), 1);
    EXPECT_EQ(drawn(list, Color::hex(0x000002)), 0);
}

// An opaque backdrop over the whole screen is the colour the frame is cleared to, not a command; a
// translucent one, or one that leaves a margin, is drawn.
TEST(SceneRendererTest, AnOpaqueFullScreenBackdropBecomesTheClearColour) {
    const Color deep = Color::hex(0x203040);
    struct Case {
        const char* name;
        Color color;
        eng::Vec2 size;
        bool cleared;
    };
    const Case cases[] = {
        {"opaque, whole screen", deep, {1080.0f, 1920.0f}, true},
        {"translucent", Color::hex(0x203040, 0.5f), {1080.0f, 1920.0f}, false},
        {"a margin left", deep, {1000.0f, 1920.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame f;
        const eng::Sprite backdrop = box(c.color);
        const eng::Sprite card = box(Color::hex(0xffffff));
        f.image(nullptr, "backdrop", {540.0f, 960.0f, 0.0f}, c.size, backdrop);
        f.image(nullptr, "card", {540.0f, 960.0f, 0.0f}, {200.0f, 200.0f}, card);
        const eng::DrawList list = f.render();
        EXPECT_EQ(list.clear == deep, c.cleared);
        EXPECT_EQ(list.cmds.size(), c.cleared ? 1u : 2u);
        EXPECT_EQ(list.cmds.back().color, Color::hex(0xffffff)) << "what lies over it is drawn";
    }
}

}  // namespace

// The look: every colour of the frame passes through the palette, the cleared one too; larger text
// grows each label only as far as its rectangle holds, and never below its laid-out size.
TEST(SceneRendererTest, TheLookRecoloursTheFrameAndGrowsLabelsInsideTheirBoxes) {
    Frame f;
    const eng::Sprite red = box(Color::hex(0xff0000));
    f.image(nullptr, "backdrop", {540.0f, 960.0f, 0.0f}, {1080.0f, 1920.0f}, red);
    const auto label = [&](const char* name, const char* text, eng::Vec2 size) -> eng::Text& {
        eng::GameObject& o = f.engine.scene().createObject(name);
        o.setPosition({540.0f, 400.0f, 0.0f});
        o.add<eng::RectSize>(size.x, size.y);
        eng::Text& t = o.add<eng::Text>();
        t.text = text;
        t.fontSize = 50.0f;
        return t;
    };
    label("roomy", "AB", {900.0f, 200.0f});
    label("tight", "WWWWWWWWWWWWWWWW", {700.0f, 80.0f});
    float scale = 1.5f;
    f.engine.rt().setLook({.palette = [](Color c) { return c == Color::hex(0xff0000) ? Color::hex(0x0000ff) : c; },
                           .textScale = [&scale] { return scale; }});
    const auto sizes = [&](const eng::DrawList& list) {
        std::vector<float> out;
        for (const eng::DrawCmd& cmd : list.cmds)
            if (cmd.kind == eng::DrawCmd::Kind::Text) out.push_back(cmd.fontSize);
        return out;
    };
    eng::DrawList list = f.render();
    EXPECT_EQ(list.clear, Color::hex(0x0000ff)) << "the backdrop, cleared to, is recoloured";
    ASSERT_EQ(sizes(list).size(), 2u);
    EXPECT_FLOAT_EQ(sizes(list)[0], 75.0f) << "room to grow the whole half";
    EXPECT_FLOAT_EQ(sizes(list)[1], 50.0f) << "already as wide as its box: kept at its size";
    scale = 1.0f;
    EXPECT_FLOAT_EQ(sizes(f.render())[0], 50.0f) << "read at each render";
}
