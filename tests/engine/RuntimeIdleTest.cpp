#include <gtest/gtest.h>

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

    Hooks& timer = t.scene().createObject("timer").add<Hooks>();
    timer.onStart = [&timer] { timer.startRoutine([]() -> eng::Routine { co_await eng::seconds(1.0f); }()); };
    t.frames(1);
    EXPECT_TRUE(t.rt().busy());
    t.frames(5);
    EXPECT_FALSE(t.rt().busy());  // the routine is over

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

}  // namespace
