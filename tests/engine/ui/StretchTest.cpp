#include "engine/ui/Stretch.h"

#include <gtest/gtest.h>

#include <vector>

#include "../EngineTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectSize.h"

namespace {

// A screen taller than 9:16 sees a taller view, up to the camera's limit, filling its width; past the
// limit, and on a wider screen, the view keeps its shape between bars.
TEST(CameraTest, ATallerScreenSeesATallerViewUpToItsLimit) {
    struct Case {
        eng::Vec2 screen;
        float extra;
        float scale;
        eng::Vec2 offset;
    };
    const Case cases[] = {
        {{1080.0f, 1920.0f}, 0.0f, 1.0f, {0.0f, 0.0f}},
        {{540.0f, 960.0f}, 0.0f, 0.5f, {0.0f, 0.0f}},
        {{360.0f, 740.0f}, 300.0f, 1.0f / 3.0f, {0.0f, 0.0f}},  // 9:18.5
        {{1080.0f, 2520.0f}, 600.0f, 1.0f, {0.0f, 0.0f}},       // 9:21, the limit
        {{1080.0f, 2720.0f}, 600.0f, 1.0f, {0.0f, 100.0f}},     // taller still: bars above and below
        {{1920.0f, 1080.0f}, 0.0f, 0.5625f, {656.25f, 0.0f}},  // sideways: bars left and right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        eng::Camera camera;
        camera.tallestExtra = 600.0f;
        camera.setScreenSize(c.screen);
        EXPECT_FLOAT_EQ(camera.extraHeight(), c.extra);
        EXPECT_FLOAT_EQ(camera.viewSize().y, 1920.0f + c.extra);
        EXPECT_FLOAT_EQ(camera.scale(), c.scale);
        EXPECT_NEAR(camera.offset().x, c.offset.x, 1e-3f);
        EXPECT_NEAR(camera.offset().y, c.offset.y, 1e-3f);
        const eng::Vec2 bottom = camera.worldToScreen({540.0f, 1920.0f + c.extra, 0.0f});
        EXPECT_NEAR(bottom.y, c.screen.y - c.offset.y, 1e-2f) << "the view's bottom is the screen's (or the bar's) edge";
    }
    eng::Camera fixed;  // no limit: the view keeps its shape, as before
    fixed.setScreenSize({360.0f, 740.0f});
    EXPECT_EQ(fixed.extraHeight(), 0.0f);
    EXPECT_NEAR(fixed.offset().y, 50.0f, 1e-3f);
}

// Objects follow the extra height on screen: a child that keeps to the middle under a parent that
// goes with the bottom moves only half as far; a rectangle grows; a change back puts all as built,
// and every change is heard once.
TEST(StretchTest, ObjectsFollowTheExtraHeightOnScreenAndComeBack) {
    enginetest::TestRuntime engine;
    eng::GameObject& bottom = engine.scene().createObject("bottom");
    bottom.setLocalPosition({0.0f, 1500.0f, 0.0f});
    bottom.add<eng::Stretch>(1.0f, 0.0f);
    eng::GameObject& inBottom = bottom.createChild("inBottom");
    inBottom.setLocalPosition({0.0f, 10.0f, 0.0f});
    eng::GameObject& middle = bottom.createChild("middle");
    middle.setPosition({0.0f, 960.0f, 0.0f});
    middle.add<eng::Stretch>(0.5f, 1.0f);
    middle.add<eng::RectSize>(1080.0f, 1920.0f);
    eng::GameObject& top = engine.scene().createObject("top");
    top.setLocalPosition({0.0f, 95.0f, 0.0f});
    std::vector<float> heard;
    top.add<eng::Stretch>().onChange = [&heard](float extra) { heard.push_back(extra); };

    for (const float extra : {300.0f, 300.0f, 600.0f, 0.0f}) {
        SCOPED_TRACE(extra);
        eng::applyStretch(engine.scene(), extra);
        EXPECT_FLOAT_EQ(bottom.position().y, 1500.0f + extra);
        EXPECT_FLOAT_EQ(inBottom.position().y, 1510.0f + extra);
        EXPECT_FLOAT_EQ(middle.position().y, 960.0f + extra / 2);
        EXPECT_FLOAT_EQ(middle.get<eng::RectSize>()->size.y, 1920.0f + extra);
        EXPECT_FLOAT_EQ(top.position().y, 95.0f);
    }
    EXPECT_EQ(heard, (std::vector<float>{300.0f, 600.0f, 0.0f}));
}

// The frame loop lays the scene out for its screen, an object made later included; on a 9:16 screen
// nothing is touched.
TEST(StretchTest, TheFrameLoopLaysOutForTheScreenAndLaterObjectsToo) {
    enginetest::TestRuntime engine;
    eng::GameObject& cameraObject = engine.scene().createObject("camera");
    cameraObject.add<eng::Camera>().tallestExtra = 600.0f;
    eng::GameObject& wheel = engine.scene().createObject("wheel");
    wheel.setLocalPosition({540.0f, 1400.0f, 0.0f});
    wheel.add<eng::Stretch>(1.0f, 0.0f);
    engine.rt().setScreenSize({1080.0f, 1920.0f});
    engine.frames(1);
    EXPECT_FLOAT_EQ(wheel.position().y, 1400.0f);

    engine.rt().setScreenSize({360.0f, 740.0f});
    engine.frames(1);
    EXPECT_FLOAT_EQ(wheel.position().y, 1700.0f);
    eng::GameObject& card = engine.scene().createObject("card");
    card.setLocalPosition({540.0f, 960.0f, 0.0f});
    card.add<eng::Stretch>(0.5f, 0.0f);
    engine.frames(1);
    EXPECT_FLOAT_EQ(card.position().y, 1110.0f);

    engine.rt().setScreenSize({540.0f, 960.0f});
    engine.frames(1);
    EXPECT_FLOAT_EQ(wheel.position().y, 1400.0f);
    EXPECT_FLOAT_EQ(card.position().y, 960.0f);
}

}  // namespace
