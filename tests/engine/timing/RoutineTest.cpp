#include "engine/timing/Routine.h"

#include <gtest/gtest.h>

#include "../EngineTestSupport.h"

namespace {

using enginetest::Hooks;
using enginetest::Journal;
using enginetest::TestRuntime;

/// The clock of the test's engine, which stamps the journal lines; set by the fixture.
const eng::Clock* g_stamp = nullptr;

/// Writes "<what>@<frame>" so tests can check on which frame each step ran.
void note(Journal& journal, const std::string& what) {
    journal.push_back(what + "@" + std::to_string(g_stamp->frame));
}

/// Lives in a routine's frame; its destructor shows the frame was freed.
struct Sentinel {
    Journal* journal;
    ~Sentinel() { journal->push_back("freed"); }
};

eng::Routine twoFrames(Journal& journal) {
    note(journal, "a");
    co_await eng::nextFrame();
    note(journal, "b");
    co_await eng::nextFrame();
    note(journal, "c");
}

eng::Routine waitSeconds(Journal& journal, float s) {
    Sentinel guard{&journal};
    co_await eng::seconds(s);
    note(journal, "woke");
}

eng::Routine waitUntil(Journal& journal, const bool& flag) {
    note(journal, "before");
    co_await eng::until([&flag] { return flag; });
    note(journal, "after");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_stamp = &engine.rt().clock();
        owner = &engine.scene().createObject("owner");
        script = &owner->add<Hooks>();
        engine.frames(2);  // frame counter is now 2
    }
    Journal journal;  // before the engine: routine frames freed at teardown still write to it
    TestRuntime engine;
    eng::GameObject* owner = nullptr;
    Hooks* script = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
    script->startRoutine(twoFrames(journal));
    EXPECT_EQ(journal, (Journal{"a@2"}));
    EXPECT_EQ(script->routines().running(), 1u);
    engine.frames(1);
    EXPECT_EQ(journal, (Journal{"a@2", "b@3"}));
    engine.frames(3);
    EXPECT_EQ(journal, (Journal{"a@2", "b@3", "c@4"}));
    EXPECT_EQ(script->routines().running(), 0u);
}

// A routine started inside a frame (here from update) still waits for a later frame to go on.
TEST_F(RoutineTest, RoutineStartedDuringAFrameWaitsForTheNextOne) {
    bool started = false;
    script->onUpdate = [&] {
        if (started) return;
        started = true;
        script->startRoutine(twoFrames(journal));
    };
    engine.frames(1);
    EXPECT_EQ(journal, (Journal{"a@3"}));
    engine.frames(1);
    EXPECT_EQ(journal, (Journal{"a@3", "b@4"}));
}

struct SecondsCase {
    float timeScale;
    float wait;
    int framesUntilWoken;  // -1: never, in the frames run
};

class RoutineSecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

// Seconds are game time: frames of 0.25 s real time scaled by the clock's time scale.
TEST_P(RoutineSecondsTest, WakesOnTheFirstFrameThatManyScaledSecondsLater) {
    const auto [timeScale, wait, framesUntilWoken] = GetParam();
    engine.rt().clock().timeScale = timeScale;
    script->startRoutine(waitSeconds(journal, wait));
    const int limit = framesUntilWoken < 0 ? 40 : framesUntilWoken - 1;
    for (int i = 0; i < limit; ++i) {
        engine.frames(1);
        ASSERT_EQ(journal, Journal{}) << "woke after " << i + 1 << " frames";
    }
    if (framesUntilWoken < 0) return;
    engine.frames(1);
    EXPECT_EQ(journal, (Journal{"woke@" + std::to_string(2 + framesUntilWoken), "freed"}));
}

INSTANTIATE_TEST_SUITE_P(Scaled, RoutineSecondsTest,
                         ::testing::Values(SecondsCase{1.0f, 0.0f, 1}, SecondsCase{1.0f, 0.25f, 1},
                                           SecondsCase{1.0f, 0.5f, 2}, SecondsCase{1.0f, 0.6f, 3},
                                           SecondsCase{0.5f, 0.5f, 4}, SecondsCase{2.0f, 1.0f, 2},
                                           SecondsCase{0.0f, 0.1f, -1}));

TEST_F(RoutineTest, UntilDoesNotSuspendWhenTheConditionAlreadyHolds) {
    bool flag = true;
    script->startRoutine(waitUntil(journal, flag));
    EXPECT_EQ(journal, (Journal{"before@2", "after@2"}));
    EXPECT_EQ(script->routines().running(), 0u);
}

TEST_F(RoutineTest, UntilWakesOnTheFrameAfterTheConditionTurnsTrue) {
    bool flag = false;
    script->startRoutine(waitUntil(journal, flag));
    engine.frames(5);
    EXPECT_EQ(journal, (Journal{"before@2"}));
    // Set during a frame's update (before routines run): that same frame's tick wakes it.
    script->onUpdate = [&] { flag = true; };
    engine.frames(1);
    EXPECT_EQ(journal, (Journal{"before@2", "after@8"}));
}

struct OwnerEndCase {
    const char* what;
    bool destroyParent;  // remove the owner's parent instead of the owner
    bool fromInside;     // the routine removes its own owner
};

class RoutineOwnerTest : public RoutineTest, public ::testing::WithParamInterface<OwnerEndCase> {};

// When the owner goes, its routines go with it at that sweep: the frame is freed (no leak) and the
// routine never runs another step.
TEST_P(RoutineOwnerTest, RoutineEndsWithItsOwnerAndNeverResumes) {
    const OwnerEndCase c = GetParam();
    eng::GameObject& parent = engine.scene().createObject("parent");
    eng::GameObject& child = parent.createChild("child");
    auto& owned = child.add<Hooks>();
    engine.frames(1);

    eng::GameObject& doomed = c.destroyParent ? parent : child;
    auto body = [](Journal& j, eng::GameObject& target, bool fromInside) -> eng::Routine {
        Sentinel guard{&j};
        for (;;) {
            note(j, "step");
            if (fromInside) target.destroy();
            co_await eng::nextFrame();
        }
    };
    owned.startRoutine(body(journal, doomed, c.fromInside));
    owned.startRoutine(waitSeconds(journal, 100.0f));
    if (!c.fromInside) doomed.destroy();
    engine.frames(1);
    EXPECT_EQ(engine.scene().find("child"), nullptr);
    // Removal waits for the sweep, so frame 4's routine step still runs; the sweep then frees both.
    const Journal expected = {"step@3", "step@4", "freed", "freed"};
    EXPECT_EQ(journal, expected);
    engine.frames(5);
    EXPECT_EQ(journal, expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, RoutineOwnerTest,
                         ::testing::Values(OwnerEndCase{"OwnerRemoved", false, false},
                                           OwnerEndCase{"ParentRemoved", true, false},
                                           OwnerEndCase{"RemovesItsOwner", false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// "Stop everything and start over" from inside a routine: the new routine must keep running.
TEST_F(RoutineTest, RestartingFromInsideARoutineKeepsTheNewRoutine) {
    auto restarter = [](Journal& j, Hooks& self) -> eng::Routine {
        note(j, "first");
        co_await eng::nextFrame();
        self.stopAllRoutines();
        self.startRoutine(twoFrames(j));
        note(j, "first ends");
    };
    script->startRoutine(restarter(journal, *script));
    engine.frames(1);
    EXPECT_EQ(journal, (Journal{"first@2", "a@3", "first ends@3"}));
    EXPECT_EQ(script->routines().running(), 1u);
    engine.frames(2);
    EXPECT_EQ(journal, (Journal{"first@2", "a@3", "first ends@3", "b@4", "c@5"}));
}

// A step that starts another routine on the same list: the new one's first step runs at once.
TEST_F(RoutineTest, RoutineStartedFromARoutineRunsItsFirstStepAtOnce) {
    auto spawner = [](Journal& j, Hooks& self) -> eng::Routine {
        co_await eng::nextFrame();
        note(j, "spawn");
        self.startRoutine(twoFrames(j));
        note(j, "spawned");
        co_await eng::nextFrame();
        note(j, "spawner done");
    };
    script->startRoutine(spawner(journal, *script));
    engine.frames(2);
    EXPECT_EQ(journal, (Journal{"spawn@3", "a@3", "spawned@3", "spawner done@4", "b@4"}));
}

}  // namespace
