#include <gtest/gtest.h>

#include "../EngineTestSupport.h"

namespace {

using enginetest::childNames;
using enginetest::count;
using enginetest::Hooks;
using enginetest::Journal;
using enginetest::Recorder;
using enginetest::TestRuntime;

class DeferredRemovalTest : public ::testing::Test {
protected:
    TestRuntime engine;
    Journal journal;
    eng::Scene& scene = engine.scene();
};

// A row a, b, c where b has a child; b is marked during the first script's update. Until the sweep the
// whole row is there with every index unchanged, so later code in the same frame still sees it.
TEST_F(DeferredRemovalTest, MarkedObjectStaysInPlaceUntilTheSweepThenGoesWithItsChildren) {
    eng::GameObject& row = scene.createObject("row");
    auto& marker = row.add<Hooks>();
    eng::GameObject& a = row.createChild("a");
    eng::GameObject& b = row.createChild("b");
    eng::GameObject& c = row.createChild("c");
    b.add<Recorder>(journal, "b");
    b.createChild("b.child").add<Recorder>(journal, "b.child");
    c.add<Recorder>(journal, "c");
    auto& witness = scene.createObject("witness").add<Hooks>();
    engine.frames(1);
    journal.clear();

    bool marked = false;
    marker.onUpdate = [&] {
        if (marked) return;
        b.destroy();
        marked = true;
        EXPECT_TRUE(b.isPendingDestroy());
        EXPECT_EQ(row.child(1), &b);
    };
    std::vector<std::string> seenLater;
    int seenIndex = -1;
    eng::GameObject* found = nullptr;
    witness.onUpdate = [&] {
        if (!seenLater.empty()) return;
        seenLater = childNames(scene, &row);
        seenIndex = b.siblingIndex();
        found = scene.find("b.child");
        EXPECT_EQ(c.siblingIndex(), 2);
    };
    engine.frames(1);

    EXPECT_EQ(seenLater, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(seenIndex, 1);
    EXPECT_NE(found, nullptr);
    // b's own update ran this frame too (it was still alive), then the sweep removed b and its child.
    EXPECT_EQ(journal, (Journal{"b:update", "b.child:update", "c:update", "b:destroy", "b.child:destroy"}));
    EXPECT_EQ(childNames(scene, &row), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(scene.find("b.child"), nullptr);
    EXPECT_EQ(c.siblingIndex(), 1);
    EXPECT_EQ(a.siblingIndex(), 0);

    journal.clear();
    engine.frames(2);
    EXPECT_EQ(journal, (Journal{"c:update", "c:update"}));
    EXPECT_FALSE(scene.hasPendingDestroy());
}

struct DelayCase {
    float delay;
    int framesUntilGone;  // frames of TestRuntime::kFrame (0.25 s)
};

class DelayedRemovalTest : public DeferredRemovalTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedRemovalTest, RemovedAtTheFirstSweepThatDelayOfGameTimeHasPassed) {
    const auto [delay, framesUntilGone] = GetParam();
    engine.frames(3);
    eng::GameObject& doomed = scene.createObject("doomed");
    doomed.add<Recorder>(journal, "doomed");
    engine.frames(1);
    const double markedAt = engine.now();
    doomed.destroy(delay);
    EXPECT_NEAR(engine.rt().secondsUntilNextDue(), std::max(0.0f, delay), 1e-9);
    for (int frame = 1; frame < framesUntilGone; ++frame) {
        engine.frames(1);
        ASSERT_NE(scene.find("doomed"), nullptr) << "gone early, " << engine.now() - markedAt << " s after marking";
    }
    engine.frames(1);
    EXPECT_EQ(scene.find("doomed"), nullptr) << "still there " << engine.now() - markedAt << " s after marking";
    EXPECT_EQ(count(journal, "doomed:destroy"), 1);
    EXPECT_LT(engine.rt().secondsUntilNextDue(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayedRemovalTest,
                         ::testing::Values(DelayCase{0.0f, 1}, DelayCase{-3.0f, 1}, DelayCase{0.25f, 1},
                                           DelayCase{0.6f, 3}, DelayCase{1.0f, 4}, DelayCase{2.5f, 10}));

// However often an object is marked, it is removed once, at the earliest time asked for.
TEST_F(DeferredRemovalTest, MarkedSeveralTimesIsRemovedOnceAtTheEarliestTime) {
    struct Case {
        const char* what;
        std::vector<float> delays;
        int framesUntilGone;
    };
    const Case cases[] = {
        {"twice at once", {0.0f, 0.0f}, 1},
        {"later then sooner", {2.0f, 0.5f}, 2},
        {"sooner then later", {0.5f, 2.0f}, 2},
        {"delayed then at once", {1.0f, 0.0f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        eng::GameObject& o = scene.createObject("o");
        o.add<Recorder>(journal, "o");
        o.createChild("kid").add<Recorder>(journal, "kid");
        engine.frames(1);
        for (float d : c.delays) o.destroy(d);
        o.child(0)->destroy(5.0f);  // a child's own later removal must not outlive its parent
        engine.frames(c.framesUntilGone - 1);
        EXPECT_NE(scene.find("o"), nullptr);
        engine.frames(1);
        EXPECT_EQ(scene.find("o"), nullptr);
        EXPECT_EQ(scene.find("kid"), nullptr);
        engine.frames(30);
        EXPECT_EQ(count(journal, "o:destroy"), 1);
        EXPECT_EQ(count(journal, "kid:destroy"), 1);
        EXPECT_FALSE(scene.hasPendingDestroy());
    }
}

// onDestroy may mark further objects (also ones inside the subtree being removed); they all go in
// the same sweep, and a parent and a child marked together are each destroyed once.
TEST_F(DeferredRemovalTest, RemovalsMarkedDuringTheSweepRunInTheSameSweep) {
    eng::GameObject& first = scene.createObject("first");
    eng::GameObject& inner = first.createChild("inner");
    eng::GameObject& other = scene.createObject("other");
    auto& hooks = first.add<Hooks>();
    hooks.onDestroyed = [&] {
        journal.push_back("first:destroy");
        other.destroy();
        inner.destroy();
    };
    inner.add<Recorder>(journal, "inner");
    other.add<Recorder>(journal, "other");
    engine.frames(1);
    journal.clear();

    first.destroy();
    inner.destroy();  // marked after its parent: goes with it
    engine.frames(1);
    EXPECT_EQ(scene.rootCount(), 0u);
    EXPECT_EQ(count(journal, "first:destroy"), 1);
    EXPECT_EQ(count(journal, "inner:destroy"), 1);
    EXPECT_EQ(count(journal, "other:destroy"), 1);
    EXPECT_FALSE(scene.hasPendingDestroy());
    EXPECT_TRUE(scene.scripts().empty());
}

}  // namespace
