// Less motion in the animator: a clip that does not loop plays through at its first tick (its halfway
// and end events fire at once), a looping one rests in its first look and asks for no frame, and a
// rested loop plays afresh once full motion is back.
#include <gtest/gtest.h>

#include "../EngineTestSupport.h"
#include "engine/Runtime.h"
#include "engine/ui/Animator.h"

namespace {

TEST(AnimatorStill, ClipsEndAtOnceAndLoopsRestWhileLessMotionIsWanted) {
    enginetest::TestRuntime engine;
    bool still = true;
    engine.rt().setReducedMotion([&still] { return still; });
    eng::GameObject& card = engine.scene().createObject("card");
    int halfway = 0, ended = 0;
    eng::Animator::Clip enter;
    enter.durationSec = 0.35f;
    enter.effect = eng::Animator::Effect::Enter;
    enter.onHalfway = [&halfway](eng::GameObject&) { ++halfway; };
    enter.onEnd = [&ended](eng::GameObject&) { ++ended; };
    eng::Animator& entering = card.add<eng::Animator>();
    entering.addClip(enter);

    eng::GameObject& button = engine.scene().createObject("button");
    eng::Animator::Clip glow;
    glow.durationSec = 1.4f;
    glow.loop = true;
    glow.effect = eng::Animator::Effect::Glow;
    eng::Animator& glowing = button.add<eng::Animator>();
    glowing.addClip(glow);

    engine.rt().step(1.0f / 60);
    EXPECT_EQ(halfway, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(entering.visual().alpha, 1.0f);
    EXPECT_FLOAT_EQ(entering.visual().scale, 1.0f);
    const eng::Animator::Visual rest = glowing.visual();
    EXPECT_FLOAT_EQ(rest.scale, 1.0f);
    EXPECT_FLOAT_EQ(rest.glow, 0.5f) << "the steady glow of its first look";
    EXPECT_LT(glowing.frameIntervalSec(), 0.0);
    EXPECT_LT(engine.rt().secondsUntilNextFrame(), 0.0) << "nothing moves: the loop may sleep";

    still = false;
    engine.rt().step(1.0f / 60);
    engine.rt().step(0.3f);
    EXPECT_GE(glowing.frameIntervalSec(), 0.0);
    EXPECT_GT(glowing.visual().scale, 1.0f) << "the glow swells again";
    EXPECT_EQ(ended, 1) << "the entrance played once";
}

}  // namespace
