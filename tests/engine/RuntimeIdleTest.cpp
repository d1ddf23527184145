#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera.h"

namespace {

using enginetest::Hooks;
using enginetest::TestRuntime;

// What keeps the frame loop awake: the window sleeps whenever busy() is false.
TEST(RuntimeIdle, OnlyThingsThatChangeKeepTheGameBusy) {
    TestRuntime t;
    eng::GameObject& hidden = t.scene().createObject("hiddenPopup");
    hidden.add<Hooks>();  // never starts while hidden
    hidden.setActive(false);
    t.frames(1);
    EXPECT_FALSE(t.rt().busy());
    EXPECT_LT(t.rt().secondsUntilNextDue(), 0.0);

    // A routine that goes on every frame keeps the loop awake; one waiting on a timer only says when.
    Hooks& timer = t.scene().createObject("timer").add<Hooks>();
    timer.onStart = [&timer] {
        timer.startRoutine([]() -> eng::Routine {
            co_await eng::nextFrame();
            co_await eng::seconds(1.0f);
        }());
    };
    t.frames(1);
    EXPECT_TRUE(t.rt().busy());
    t.frames(1);
    EXPECT_FALSE(t.rt().busy());
    EXPECT_NEAR(t.rt().secondsUntilNextFrame(), 1.0, 1e-9);
    t.frames(5);
    EXPECT_LT(t.rt().secondsUntilNextFrame(), 0.0);  // the routine is over

    t.scene().createObject("soonGone").destroy(2.0f);
    EXPECT_NEAR(t.rt().secondsUntilNextDue(), 2.0, 1e-9);
}

// Components are found by their exact type, also on copies, and scripts by their base.
TEST(RuntimeIdle, ComponentLookUpsSeeCopiesAndBaseClasses) {
    TestRuntime t;
    eng::GameObject& original = t.scene().createObject("original");
    original.add<eng::Animator>();
    enginetest::Journal journal;
    original.add<enginetest::Recorder>(journal, "r");
    eng::GameObject& copy = t.scene().instantiate(original, nullptr);
    EXPECT_NE(copy.get<eng::Animator>(), nullptr);
    EXPECT_EQ(copy.get<eng::Camera>(), nullptr);
    EXPECT_NE(original.get<eng::Script>(), nullptr);
    EXPECT_NE(original.get<eng::Component>(), nullptr);
}

// A looping clip with a frame rate of its own wakes the loop only that often, and one with a count of
// beats lets it sleep for good once they are played; any other animation needs every frame.
TEST(RuntimeIdle, LoopsAskForTheirOwnFrameRateAndRestAfterTheirBeats) {
    TestRuntime t;
    eng::GameObject& o = t.scene().createObject("pulsing");
    eng::Animator& animator = o.add<eng::Animator>();
    eng::Animator::Clip pulse{"glow", 0.5f, true, eng::Animator::Effect::Pulse, {}};
    pulse.frameRate = 15.0f;
    pulse.beats = 2;
    animator.addClip(pulse);
    animator.addClip({"pop", 0.5f, false, eng::Animator::Effect::Pop, {}});
    t.frames(1);
    EXPECT_LT(t.rt().secondsUntilNextFrame(), 0.0) << "nothing plays yet";

    animator.setBool("glow", true);
    t.frames(1);
    EXPECT_FALSE(t.rt().busy());
    EXPECT_NEAR(t.rt().secondsUntilNextFrame(), 1.0 / 15.0, 1e-9);
    EXPECT_GT(animator.visual().glow, 0.0f);

    animator.setBool("pop", true);
    t.frames(1);
    EXPECT_TRUE(t.rt().busy()) << "a clip without a frame rate of its own needs every frame";
    animator.setBool("pop", false);

    t.frames(4);  // two beats of 0.5 s at 0.25 s a frame, and more
    EXPECT_FALSE(animator.animating());
    EXPECT_LT(t.rt().secondsUntilNextFrame(), 0.0) << "the pulse has played its beats";
    EXPECT_FLOAT_EQ(animator.visual().glow, 0.5f) << "and holds its starting look";

    animator.setBool("glow", false);
    t.frames(1);
    EXPECT_FLOAT_EQ(animator.visual().glow, 0.0f);
    animator.setBool("glow", true);
    t.frames(1);
    EXPECT_TRUE(animator.animating()) << "wanted afresh, it plays again";
}

// A stepped glow asks for a frame only when its look changes, and each frame it asks for shows the next
// step: no redraw is wasted on a look already on screen, none is skipped, and it ends in its rest look.
TEST(RuntimeIdle, SteppedGlowWakesTheLoopOnlyForItsNextStep) {
    constexpr int kSteps = 6, kBeats = 2;
    constexpr float kBeatSec = 1.6f;
    TestRuntime t;
    eng::Animator& animator = t.scene().createObject("highlight").add<eng::Animator>();
    eng::Animator::Clip glow{"", kBeatSec, true, eng::Animator::Effect::Glow, {}};
    glow.steps = kSteps;
    glow.beats = kBeats;
    animator.addClip(glow);
    t.frames(1, 0.0f);
    const float rest = animator.visual().glow;
    EXPECT_FLOAT_EQ(rest, 0.5f);
    EXPECT_FLOAT_EQ(animator.visual().scale, 1.0f);

    // The window's loop: sleep until the next frame is due, step by as long, draw.
    std::vector<float> looks{rest};
    double asleepSec = 0.0;
    while (t.rt().secondsUntilNextFrame() > 0.0 && looks.size() < 100) {
        const double wait = t.rt().secondsUntilNextFrame();
        asleepSec += wait;
        t.frames(1, static_cast<float>(wait));
        looks.push_back(animator.visual().glow);
    }
    EXPECT_LT(t.rt().secondsUntilNextFrame(), 0.0) << "it rests once its beats are played";
    EXPECT_NEAR(asleepSec, kBeats * kBeatSec, 0.01);
    // Two beats of six steps up and six down, then the frame where it comes to rest, unchanged.
    ASSERT_EQ(looks.size(), static_cast<std::size_t>(kBeats * 2 * kSteps + 2));
    for (std::size_t i = 1; i + 1 < looks.size(); ++i)
        EXPECT_NEAR(std::abs(looks[i] - looks[i - 1]), 0.5f / kSteps, 1e-4f) << "frame " << i << " takes one step";
    EXPECT_FLOAT_EQ(looks[2 * kSteps], rest) << "between the beats it passes its rest look";
    EXPECT_FLOAT_EQ(looks.back(), rest);
    EXPECT_FLOAT_EQ(animator.visual().scale, 1.0f);
}

}  // namespace
