#include "engine/input/PointerDispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "../EngineTestSupport.h"
#include "../io/IoTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Draggable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectSize.h"

namespace {

using enginetest::Journal;
using enginetest::TestRuntime;
using Kind = eng::PointerDispatcher::Event::Kind;

// The default camera maps the 1080 x 1920 screen one to one onto layout units.
class PointerDispatchTest : public ::testing::Test {
public:  // the case tables build scenes through these
    eng::Button& button(const std::string& name, eng::Vec2 at, eng::GameObject* parent = nullptr,
                        eng::Vec2 size = {200.0f, 200.0f}) {
        eng::GameObject& o = scene.createObject(name, parent);
        o.setPosition({at.x, at.y, 0.0f});
        o.add<eng::RectSize>(size.x, size.y);
        auto& b = o.add<eng::Button>();
        b.onPointerDown = [this, name] { journal.push_back(name + ":down"); };
        b.onPointerEnter = [this, name] { journal.push_back(name + ":enter"); };
        b.onPointerUp = [this, name] { journal.push_back(name + ":up"); };
        b.addClickListener([this, name] { journal.push_back(name + ":click"); });
        return b;
    }
    eng::GameObject& layer(const std::string& name, int sortingOrder) {
        eng::GameObject& o = scene.createObject(name);
        auto& overlay = o.add<eng::Overlay>();
        overlay.overrideSorting = true;
        overlay.sortingOrder = sortingOrder;
        return o;
    }
    // One event, then the frame that dispatches it.
    void send(Kind kind, eng::Vec2 at, int finger = 0) {
        engine.rt().pointer().push({kind, at, finger});
        engine.frames(1);
    }
    void tap(eng::Vec2 at) {
        send(Kind::Down, at);
        send(Kind::Up, at);
    }

    TestRuntime engine;
    eng::Scene& scene = engine.scene();
    Journal journal;
};

constexpr eng::Vec2 kA{300.0f, 500.0f};
constexpr eng::Vec2 kB{700.0f, 500.0f};
constexpr eng::Vec2 kC{300.0f, 900.0f};
constexpr eng::Vec2 kNowhere{900.0f, 1800.0f};

// Overlapping buttons: the one drawn last takes the pointer. Draw order is the overlay layer's sorting
// order first, then tree order (later siblings and children over earlier ones).
TEST_F(PointerDispatchTest, PressGoesToTheTopButtonInDrawOrder) {
    struct Case {
        const char* what;
        std::function<void(PointerDispatchTest&)> build;
        const char* top;
    };
    const Case cases[] = {
        {"later sibling over earlier",
         [](PointerDispatchTest& t) {
             t.button("under", kA);
             t.button("over", kA);
         },
         "over"},
        {"child over its parent",
         [](PointerDispatchTest& t) {
             eng::GameObject& parent = t.button("parent", kA).gameObject();
             t.button("child", kA, &parent, {50.0f, 50.0f});
         },
         "child"},
        {"higher sorting order over later tree order",
         [](PointerDispatchTest& t) {
             t.button("high", kA, &t.layer("top", 5));
             t.button("low", kA, &t.layer("bottom", 1));
         },
         "high"},
        {"overriding layer over the default layer",
         [](PointerDispatchTest& t) {
             t.button("raised", kA, &t.layer("popup", 1));
             t.button("plain", kA);
         },
         "raised"},
        {"negative sorting order under the default layer",
         [](PointerDispatchTest& t) {
             t.button("plain", kA);
             t.button("sunk", kA, &t.layer("back", -1));
         },
         "plain"},
        {"edge of the rectangle counts, one unit outside does not",
         [](PointerDispatchTest& t) {
             t.button("wide", {kA.x - 100.0f, kA.y});  // its right edge is exactly at kA.x
             t.button("missed", {kA.x + 101.0f, kA.y});
         },
         "wide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (scene.rootCount() > 0) scene.root(0)->destroy(), engine.frames(1);
        c.build(*this);
        journal.clear();
        tap(kA);
        EXPECT_EQ(journal, (Journal{std::string(c.top) + ":down", std::string(c.top) + ":up",
                                    std::string(c.top) + ":click"}));
    }
}

// The release goes to the button that took the press wherever the finger is lifted; its click
// listeners run only when lifted over it. Every button moved into gets enter, the first one included
// when the finger comes back.
TEST_F(PointerDispatchTest, ReleaseGoesToThePressedButtonAndEnterFiresForEachButtonMovedInto) {
    button("a", kA);
    button("b", kB);
    button("c", kC);
    struct Case {
        const char* what;
        std::vector<std::pair<Kind, eng::Vec2>> events;
        Journal expected;
    };
    const Case cases[] = {
        {"tap", {{Kind::Down, kA}, {Kind::Up, kA}}, {"a:down", "a:up", "a:click"}},
        {"drag away and lift elsewhere",
         {{Kind::Down, kA}, {Kind::Move, kB}, {Kind::Move, kC}, {Kind::Up, kC}},
         {"a:down", "b:enter", "c:enter", "a:up"}},
        {"drag away and back",
         {{Kind::Down, kA}, {Kind::Move, kB}, {Kind::Move, kA}, {Kind::Up, kA}},
         {"a:down", "b:enter", "a:enter", "a:up", "a:click"}},
        {"moves inside one button give one enter",
         {{Kind::Down, kA}, {Kind::Move, kB}, {Kind::Move, {kB.x + 20.0f, kB.y}}, {Kind::Move, {kB.x, kB.y + 20.0f}},
          {Kind::Up, kNowhere}},
         {"a:down", "b:enter", "a:up"}},
        {"out to nothing and back into the same button",
         {{Kind::Down, kA}, {Kind::Move, kB}, {Kind::Move, kNowhere}, {Kind::Move, kB}, {Kind::Up, kB}},
         {"a:down", "b:enter", "b:enter", "a:up"}},
        {"press on nothing, drag over buttons",
         {{Kind::Down, kNowhere}, {Kind::Move, kA}, {Kind::Move, kB}, {Kind::Up, kB}},
         {"a:enter", "b:enter"}},
        {"moves with no finger down do nothing", {{Kind::Move, kA}, {Kind::Move, kB}, {Kind::Up, kB}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        for (const auto& [kind, at] : c.events) send(kind, at);
        EXPECT_EQ(journal, c.expected);
        EXPECT_FALSE(engine.rt().pointer().held());
    }
}

// Hidden buttons (inactive themselves or under an inactive parent, or switched off) are not there for
// the pointer: the button beneath takes it. A raycast image on top blocks it; one that is not a
// raycast target does not.
TEST_F(PointerDispatchTest, HiddenButtonsAreSkippedAndRaycastImagesBlock) {
    struct Case {
        const char* what;
        std::function<void(PointerDispatchTest&)> cover;
        Journal expected;
    };
    const Journal beneath = {"beneath:down", "beneath:up", "beneath:click"};
    const Case cases[] = {
        {"inactive button", [](PointerDispatchTest& t) { t.button("top", kA).gameObject().setActive(false); }, beneath},
        {"under an inactive parent",
         [](PointerDispatchTest& t) {
             eng::GameObject& panel = t.scene.createObject("panel");
             t.button("top", kA, &panel);
             panel.setActive(false);
         },
         beneath},
        {"button component off", [](PointerDispatchTest& t) { t.button("top", kA).setEnabled(false); }, beneath},
        {"raycast image",
         [](PointerDispatchTest& t) {
             eng::GameObject& shade = t.scene.createObject("shade");
             shade.setPosition({kA.x, kA.y, 0.0f});
             shade.add<eng::RectSize>(1080.0f, 1920.0f);
             shade.add<eng::Image>().raycastTarget = true;
         },
         {}},
        {"image that is no raycast target",
         [](PointerDispatchTest& t) {
             eng::GameObject& picture = t.scene.createObject("picture");
             picture.setPosition({kA.x, kA.y, 0.0f});
             picture.add<eng::RectSize>(1080.0f, 1920.0f);
             picture.add<eng::Image>().raycastTarget = false;
         },
         beneath},
        {"inactive raycast image",
         [](PointerDispatchTest& t) {
             eng::GameObject& shade = t.scene.createObject("shade");
             shade.setPosition({kA.x, kA.y, 0.0f});
             shade.add<eng::RectSize>(1080.0f, 1920.0f);
             shade.add<eng::Image>().raycastTarget = true;
             shade.setActive(false);
         },
         beneath},
        {"raycast image under the button",
         [](PointerDispatchTest& t) {
             eng::GameObject& shade = t.scene.createObject("shade", &t.layer("back", -1));
             shade.setPosition({kA.x, kA.y, 0.0f});
             shade.add<eng::RectSize>(1080.0f, 1920.0f);
             shade.add<eng::Image>().raycastTarget = true;
         },
         beneath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (scene.rootCount() > 0) scene.root(0)->destroy(), engine.frames(1);
        button("beneath", kA);
        c.cover(*this);
        journal.clear();
        tap(kA);
        EXPECT_EQ(journal, c.expected);
    }
}

// A raycast image over a button also ends a drag there: moving onto it enters nothing.
TEST_F(PointerDispatchTest, RaycastImageStopsEnterDuringADrag) {
    button("a", kA);
    button("b", kB);
    eng::GameObject& shade = scene.createObject("shade");
    shade.setPosition({kB.x, kB.y, 0.0f});
    shade.add<eng::RectSize>(300.0f, 300.0f);
    shade.add<eng::Image>().raycastTarget = true;
    for (auto [kind, at] : {std::pair{Kind::Down, kA}, {Kind::Move, kB}, {Kind::Up, kB}}) send(kind, at);
    EXPECT_EQ(journal, (Journal{"a:down", "a:up"}));
}

// A button that is not interactable still gets its pointer handlers, but never a click.
TEST_F(PointerDispatchTest, NonInteractableButtonGetsPointerHandlersButNoClick) {
    button("off", kA).setInteractable(false);
    button("on", kB);
    for (auto [kind, at] : {std::pair{Kind::Down, kA}, {Kind::Up, kA}, {Kind::Down, kB}, {Kind::Move, kA},
                            {Kind::Up, kB}}) {
        send(kind, at);
    }
    EXPECT_EQ(journal, (Journal{"off:down", "off:up", "on:down", "off:enter", "on:up", "on:click"}));
    EXPECT_EQ(engine.rt().pointer().selected(), scene.find("on"));
}

// With multi-touch off, only the finger that went down first drives the pointer until it is lifted.
TEST_F(PointerDispatchTest, MultiTouchSwitchDecidesWhetherASecondFingerCounts) {
    button("a", kA);
    button("b", kB);
    struct Case {
        bool multiTouch;
        Journal expected;
    };
    const Case cases[] = {
        {false, {"a:down", "a:up", "a:click", "b:down", "b:up", "b:click"}},
        // The second finger takes the pointer over; the first one's release then finds no press.
        {true, {"a:down", "b:down", "b:up", "b:click", "b:down", "b:up", "b:click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiTouch);
        engine.rt().pointer().setMultiTouch(c.multiTouch);
        journal.clear();
        send(Kind::Down, kA, 0);
        send(Kind::Down, kB, 1);
        send(Kind::Move, kB, 1);
        send(Kind::Up, kB, 1);
        send(Kind::Up, kA, 0);
        // Afterwards any finger may start a new press.
        send(Kind::Down, kB, 1);
        send(Kind::Up, kB, 1);
        EXPECT_EQ(journal, c.expected);
    }
}

// A cancel drops the held press: no up handler, no click, later moves and a late release reach
// nobody, and with multi-touch off another finger may press at once.
TEST_F(PointerDispatchTest, CancelDropsTheHeldPressWithoutUpOrClick) {
    button("a", kA);
    button("b", kB);
    struct Case {
        const char* what;
        std::vector<std::pair<Kind, eng::Vec2>> events;
        Journal expected;
    };
    const Case cases[] = {
        {"cancel over the pressed button", {{Kind::Down, kA}, {Kind::Cancel, kA}, {Kind::Up, kA}}, {"a:down"}},
        {"cancel mid-drag, then moves and a release",
         {{Kind::Down, kA}, {Kind::Move, kB}, {Kind::Cancel, kB}, {Kind::Move, kA}, {Kind::Up, kA}},
         {"a:down", "b:enter"}},
        {"cancel with nothing held", {{Kind::Cancel, kA}, {Kind::Down, kB}, {Kind::Up, kB}}, {"b:down", "b:up", "b:click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        for (const auto& [kind, at] : c.events) send(kind, at);
        EXPECT_EQ(journal, c.expected);
        EXPECT_FALSE(engine.rt().pointer().held());
    }

    engine.rt().pointer().setMultiTouch(false);
    journal.clear();
    send(Kind::Down, kA, 0);
    send(Kind::Cancel, kA, 0);
    send(Kind::Down, kB, 1);
    send(Kind::Up, kB, 1);
    EXPECT_EQ(journal, (Journal{"a:down", "b:down", "b:up", "b:click"})) << "the cancelled finger lets go of the pointer";
}

// The button whose press is taken away unreleased hears of it: by a cancel, or by a new press that
// comes while it is still held (its release was lost). A press that ended normally is not cancelled.
TEST_F(PointerDispatchTest, APressTakenAwayUnreleasedCancelsItsButton) {
    for (eng::Button* b : {&button("a", kA), &button("b", kB)}) {
        const std::string name = b->gameObject().name();
        b->onPointerCancel = [this, name] { journal.push_back(name + ":cancel"); };
    }
    struct Case {
        const char* what;
        bool multiTouch;
        std::vector<std::tuple<Kind, eng::Vec2, int>> events;
        Journal expected;
    };
    const Case cases[] = {
        {"a cancel", true, {{Kind::Down, kA, 0}, {Kind::Cancel, kA, 0}, {Kind::Up, kA, 0}}, {"a:down", "a:cancel"}},
        {"a second press while held", false,
         {{Kind::Down, kA, 0}, {Kind::Down, kB, 0}, {Kind::Up, kB, 0}},
         {"a:down", "a:cancel", "b:down", "b:up", "b:click"}},
        {"a release, then a press", false,
         {{Kind::Down, kA, 0}, {Kind::Up, kA, 0}, {Kind::Down, kB, 0}, {Kind::Up, kB, 0}},
         {"a:down", "a:up", "a:click", "b:down", "b:up", "b:click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.rt().pointer().setMultiTouch(c.multiTouch);
        journal.clear();
        for (const auto& [kind, at, finger] : c.events) send(kind, at, finger);
        EXPECT_EQ(journal, c.expected);
        EXPECT_FALSE(engine.rt().pointer().held());
    }

    // With multi-touch off, the new press drives the pointer: another finger still cannot join it.
    journal.clear();
    send(Kind::Down, kA, 3);
    send(Kind::Down, kB, 3);
    send(Kind::Move, kA, 4);
    send(Kind::Up, kB, 3);
    EXPECT_EQ(journal, (Journal{"a:down", "a:cancel", "b:down", "b:up", "b:click"}));

    // Losing focus cancels the held press, whoever holds it, so a finger whose release never comes
    // does not keep every other one out.
    journal.clear();
    send(Kind::Down, kA, 5);
    engine.rt().setFocus(false);
    engine.frames(1);
    engine.rt().setFocus(true);
    send(Kind::Down, kB, 6);
    send(Kind::Up, kB, 6);
    EXPECT_EQ(journal, (Journal{"a:down", "a:cancel", "b:down", "b:up", "b:click"}));
    EXPECT_FALSE(engine.rt().pointer().held());
}

// A button removed while held: the release finds nobody and nothing crashes.
TEST_F(PointerDispatchTest, PressedButtonRemovedBeforeTheRelease) {
    eng::Button& a = button("a", kA);
    send(Kind::Down, kA);
    a.gameObject().destroy();
    engine.frames(1);
    send(Kind::Up, kA);
    EXPECT_EQ(journal, (Journal{"a:down"}));
    EXPECT_FALSE(engine.rt().pointer().held());
}

// A press on a button inside a drag surface: a short wobble (within the slop) still clicks; a press
// that travels past the slop becomes the surface's drag, and the button gets no up and no click. A
// press on the surface between buttons drags too; a raycast image over the surface blocks both.
TEST_F(PointerDispatchTest, a_press_that_travels_past_the_slop_drags_and_clicks_nothing) {
    eng::GameObject& list = scene.createObject("list");
    list.setPosition({540.0f, 900.0f, 0.0f});
    list.add<eng::RectSize>(1000.0f, 1200.0f);
    eng::Draggable& drag = list.add<eng::Draggable>();
    drag.slopUnits = 24.0f;
    float dragged = 0.0f;
    drag.onBegin = [this] { journal.push_back("drag:begin"); };
    drag.onDrag = [&dragged](eng::Vec2 step) { dragged += step.y; };
    drag.onEnd = [this] { journal.push_back("drag:end"); };
    button("level", kA, &list);
    eng::GameObject& cover = scene.createObject("cover");
    cover.setPosition({540.0f, 1400.0f, 0.0f});
    cover.add<eng::RectSize>(1080.0f, 200.0f);
    cover.add<eng::Image>().raycastTarget = true;

    struct Case {
        const char* name;
        eng::Vec2 down;
        std::vector<eng::Vec2> moves;
        Journal journal;
        float dragged;
    };
    const std::vector<Case> cases = {
        {"wobble_within_the_slop_clicks", kA, {{310.0f, 510.0f}, {290.0f, 515.0f}}, {"level:down", "level:up", "level:click"}, 0.0f},
        {"travel_past_the_slop_drags", kA, {{300.0f, 520.0f}, {300.0f, 400.0f}, {300.0f, 300.0f}},
         {"level:down", "drag:begin", "drag:end"}, -200.0f},
        {"a_press_between_buttons_drags", {700.0f, 1000.0f}, {{700.0f, 1100.0f}}, {"drag:begin", "drag:end"}, 100.0f},
        {"a_cover_over_the_surface_blocks", {540.0f, 1400.0f}, {{540.0f, 1200.0f}}, {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        dragged = 0.0f;
        send(Kind::Down, c.down);
        for (eng::Vec2 at : c.moves) send(Kind::Move, at);
        send(Kind::Up, c.moves.back());
        EXPECT_EQ(journal, c.journal);
        EXPECT_FLOAT_EQ(dragged, c.dragged);
        EXPECT_FALSE(engine.rt().pointer().dragging());
    }
}


// A release handed over between frames (a page does it inside the browser's own handler) is handled
// as a frame would handle it, and what its click saved is on disk when the call returns, not a frame
// later: the page syncs its storage after the handler, and a tab closed then must not lose the word.
TEST_F(PointerDispatchTest, ReleaseHandledBetweenFramesClicksAndWritesWhatItSaved) {
    const std::filesystem::path file = engine.rt().appDataDir() / "player1.fun";
    eng::Button& a = button("a", kA);
    a.addClickListener([&] { engine.rt().saves().put(file, iotest::bytesOf("found")); });
    engine.rt().pointer().push({Kind::Down, kA, 0});
    engine.rt().pointer().push({Kind::Up, kA, 0});
    engine.rt().dispatchInputNow();
    EXPECT_EQ(journal, (Journal{"a:down", "a:up", "a:click"}));
    EXPECT_TRUE(engine.rt().saves().empty());
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
