#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../EngineTestSupport.h"
#include "engine/ui/Scrollbar.h"

namespace {

// A grid of five visible cells (and one hidden) laid out for several column counts: positions go
// row by row, the hidden child keeps its place untouched, and a count below one acts as one column.
TEST(GridLayoutTest, LaysOutVisibleChildrenRowByRowForAnyColumnCount) {
    enginetest::TestRuntime engine;
    eng::GameObject& grid = engine.scene().createObject("grid");
    auto& layout = grid.add<eng::GridLayout>();
    layout.cell = {100.0f, 50.0f};
    layout.spacing = {10.0f, 20.0f};
    for (int i = 0; i < 6; ++i) grid.createChild("cell" + std::to_string(i));
    grid.child(2)->setActive(false);
    grid.child(2)->setLocalPosition({-1.0f, -1.0f, 0.0f});
    struct Case {
        int columns;
        float height;
        eng::Vec3 last;  // the fifth visible cell
    };
    const Case cases[] = {
        {5, 50.0f, {220.0f, 25.0f, 0.0f}},
        {2, 190.0f, {-55.0f, 165.0f, 0.0f}},
        {1, 330.0f, {0.0f, 305.0f, 0.0f}},
        {0, 330.0f, {0.0f, 305.0f, 0.0f}},
        {-3, 330.0f, {0.0f, 305.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        layout.columns = c.columns;
        engine.frames(1);
        EXPECT_EQ(grid.child(5)->localPosition(), c.last);
        EXPECT_EQ(layout.contentHeight(), c.height);
        EXPECT_EQ(grid.child(2)->localPosition(), (eng::Vec3{-1.0f, -1.0f, 0.0f}));
    }
}

// A list of 3000 units in a window of 1000: 2000 units to scroll.
struct ScrollRig {
    enginetest::TestRuntime engine;
    eng::GameObject& window = engine.scene().createObject("window");
    eng::GameObject& content = window.createChild("content");
    eng::Scrollbar& bar = window.add<eng::Scrollbar>();
    eng::ScrollView& view = window.add<eng::ScrollView>();
    static constexpr float kFrame = 1.0f / 60.0f;
    ScrollRig() {
        view.content = &content;
        view.bar = &bar;
        view.viewHeight = 1000.0f;
        view.contentHeight = 3000.0f;
    }
    // A finger dragging `perFrame` units each frame for `frames` frames, then lifting.
    void fling(float perFrame, int frames) {
        view.beginDrag();
        for (int i = 0; i < frames; ++i) {
            view.dragBy(perFrame);
            engine.frames(1, kFrame);
        }
        view.endDrag();
    }
    // Frames until the glide stops (at most ten seconds), with each frame's step.
    std::vector<float> glide() {
        std::vector<float> steps;
        for (int i = 0; i < 600 && view.moving(); ++i) {
            const float before = view.offset();
            engine.frames(1, kFrame);
            steps.push_back(view.offset() - before);
        }
        return steps;
    }
};

// Let go while moving, the list glides on the way the finger went and slows down every frame until
// it stops; it never passes either end, and a finger held still before lifting leaves no glide.
TEST(ScrollViewTest, AFlingGlidesEasedToAStopWithinTheEnds) {
    struct Case {
        const char* name;
        float start;     // offset before the drag
        float perFrame;  // finger travel a frame (positive: the content moves down, towards the top)
        int frames;
        float glideMin, glideMax;  // how far the glide takes it after the finger lifts
        float end;                 // where it rests, when the glide meets an end; <0: anywhere
    };
    const Case cases[] = {
        {"flick_up_glides_towards_the_end", 500.0f, -20.0f, 5, 200.0f, 600.0f, -1.0f},
        {"flick_down_glides_towards_the_top", 1500.0f, 20.0f, 5, -600.0f, -200.0f, -1.0f},
        {"a_hard_flick_stops_at_the_end", 1500.0f, -80.0f, 3, 0.0f, 2000.0f, 2000.0f},
        {"a_hard_flick_stops_at_the_top", 500.0f, 80.0f, 3, -2000.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollRig rig;
        rig.view.dragBy(-c.start);
        rig.fling(c.perFrame, c.frames);
        const float lifted = rig.view.offset();
        EXPECT_NEAR(lifted, std::clamp(c.start - c.perFrame * static_cast<float>(c.frames), 0.0f, 2000.0f), 0.01f);
        EXPECT_TRUE(rig.view.moving());
        const std::vector<float> steps = rig.glide();
        EXPECT_FALSE(rig.view.moving()) << "the glide ends";
        ASSERT_GE(steps.size(), 2u);
        const float moved = rig.view.offset() - lifted;
        EXPECT_GE(moved, c.glideMin);
        EXPECT_LE(moved, c.glideMax);
        for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(std::fabs(steps[i]), std::fabs(steps[i - 1]) + 0.001f) << "frame " << i;
        EXPECT_GE(rig.view.offset(), 0.0f);
        EXPECT_LE(rig.view.offset(), 2000.0f);
        if (c.end >= 0.0f) {
            EXPECT_FLOAT_EQ(rig.view.offset(), c.end);
        }
        EXPECT_FLOAT_EQ(rig.content.localPosition().y, -rig.view.offset()) << "the content follows";
    }
    ScrollRig held;
    held.view.dragBy(-500.0f);
    held.view.beginDrag();
    held.view.dragBy(-100.0f);
    held.engine.frames(1, ScrollRig::kFrame);
    held.engine.frames(8, ScrollRig::kFrame);  // the finger rests before it lifts
    held.view.endDrag();
    EXPECT_FALSE(held.view.moving());
}

// scrollTo eases there and rests exactly on the clamped offset; reveal and a wheel notch stop a glide.
TEST(ScrollViewTest, ScrollToEasesAndOtherMovesStopAGlide) {
    ScrollRig rig;
    rig.view.scrollTo(5000.0f);
    rig.engine.frames(1, ScrollRig::kFrame);
    EXPECT_GT(rig.view.offset(), 0.0f);
    EXPECT_LT(rig.view.offset(), 2000.0f);
    EXPECT_EQ(rig.view.restingOffset(), 2000.0f);
    rig.glide();
    EXPECT_FLOAT_EQ(rig.view.offset(), 2000.0f);
    rig.view.scrollTo(-10.0f);
    rig.glide();
    EXPECT_FLOAT_EQ(rig.view.offset(), 0.0f);

    rig.fling(-40.0f, 3);
    ASSERT_TRUE(rig.view.moving());
    rig.view.dragBy(-10.0f);
    EXPECT_FALSE(rig.view.moving()) << "a wheel notch stops the glide";
}

}  // namespace
