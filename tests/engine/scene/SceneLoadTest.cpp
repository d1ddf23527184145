/*
 * Checks loading a scene by build-list index or name: the switch happens at the end of the frame,
 * kept objects survive it, and unknown targets are refused. A fixture hands the runtime three
 * scene builders whose scripts append their lifecycle hooks to one shared journal. Each test runs
 * a frame so the first scene is up, requests loads, steps further frames, and compares the active
 * index, the objects found and the journal.
 */
#include <gtest/gtest.h>

#include <variant>

#include "../EngineTestSupport.h"

namespace {

using enginetest::count;
using enginetest::Hooks;
using enginetest::Journal;
using enginetest::Recorder;
using enginetest::TestRuntime;

using Target = std::variant<int, std::string>;

/// Menu (0) keeps one survivor across loads; level (1) and bonus (2) each build one object.
class SceneLoadTest : public ::testing::Test {
protected:
    std::vector<eng::SceneManager::Entry> buildList() {
        // The returned builder holds its own copy of the name, because the runtime calls it long
        // after buildList has returned.
        auto simple = [this](std::string name) {
            return [this, name](eng::Scene& scene) {
                eng::GameObject& root = scene.createObject(name + "Root");
                root.add<Recorder>(journal, name);
                root.createChild(name + "Child").add<Recorder>(journal, name + "Child");
            };
        };
        return {
            {"menu",
             [this, simple](eng::Scene& scene) {
                 simple("menu")(scene);
                 // The menu's own objects are rebuilt on every visit, but without this return a
                 // second visit would add a second keeperRoot and break the count of one survivor.
                 if (scene.find("keeperRoot")) return;  // the survivor from an earlier visit is still here
                 eng::GameObject& keeper = scene.createObject("keeperRoot");
                 keeper.keepAcrossLoads();
                 keeper.add<Recorder>(journal, "keeper");
                 keeper.createChild("keeperChild");
             }},
            {"level", simple("level")},
            {"bonus", simple("bonus")},
        };
    }
    // The visit picks the loadScene overload by the alternative held, so one request covers both
    // the int and the string form.
    bool request(const Target& target) {
        return std::visit([this](const auto& t) { return engine.rt().scenes().loadScene(t); }, target);
    }
    // Drops the lines of one hook by suffix; the colon makes the whole hook name match, so
    // "update" removes "keeper:update" and leaves "level:awake".
    Journal without(const std::string& hook) const {
        Journal out;
        for (const auto& line : journal)
            if (!line.ends_with(":" + hook)) out.push_back(line);
        return out;
    }

    // Must stay above engine: members are destroyed in reverse order, so the journal outlives the
    // runtime whose scripts write to it.
    Journal journal;
    TestRuntime engine{buildList()};
    eng::Scene& scene = engine.scene();
};

class SceneLoadTargetTest : public SceneLoadTest, public ::testing::WithParamInterface<Target> {};

// Loading during a frame changes nothing until the frame ends; then the old scene's scripts are
// destroyed, the new one is built and woken, and the survivor stays untouched.
TEST_P(SceneLoadTargetTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    engine.frames(1);
    // Kept as a pointer so that the check after the load proves it is the same object, not a
    // rebuilt one with the same name.
    eng::GameObject* keeper = scene.find("keeperRoot");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(engine.rt().scenes().activeIndex(), 0);
    journal.clear();

    auto& caller = scene.find("menuRoot")->add<Hooks>();
    bool requested = false;
    // -2 is no index in the build list, so the later check for 0 fails if the callback never ran.
    int indexAfterRequest = -2;
    bool menuStillThere = false;
    caller.onUpdate = [&] {
        if (requested) return;
        requested = true;
        EXPECT_TRUE(request(GetParam()));
        indexAfterRequest = engine.rt().scenes().activeIndex();
    };
    auto& later = scene.find("keeperRoot")->add<Hooks>();
    // This hook sits on the survivor, so it runs again in the next frame and turns the flag false;
    // the flag has to be checked before that frame.
    later.onUpdate = [&] { menuStillThere = scene.find("menuChild") != nullptr; };
    engine.frames(1);

    EXPECT_EQ(indexAfterRequest, 0);
    EXPECT_TRUE(menuStillThere);
    EXPECT_EQ(engine.rt().scenes().activeIndex(), 1);
    EXPECT_EQ(engine.rt().scenes().activeName(), "level");
    EXPECT_EQ(scene.find("menuRoot"), nullptr);
    EXPECT_EQ(scene.find("menuChild"), nullptr);
    ASSERT_NE(scene.find("levelChild"), nullptr);
    EXPECT_EQ(scene.find("keeperRoot"), keeper);
    EXPECT_NE(scene.find("keeperChild"), nullptr);
    // Old scripts go before new ones wake, and no start appears yet. The survivor has no line here
    // because it is neither destroyed nor woken again.
    EXPECT_EQ(without("update"), (Journal{"menu:destroy", "menuChild:destroy", "level:awake", "levelChild:awake"}));

    journal.clear();
    engine.frames(1);
    // The new scripts start one frame after waking, ahead of that frame's updates; the survivor
    // updates first, before the newly built scripts.
    EXPECT_EQ(journal, (Journal{"level:start", "levelChild:start", "keeper:update", "level:update", "levelChild:update"}));
    EXPECT_EQ(count(journal, "keeper:awake") + count(journal, "keeper:start"), 0);
}

INSTANTIATE_TEST_SUITE_P(ByIndexAndName, SceneLoadTargetTest, ::testing::Values(Target{1}, Target{"level"}));

TEST_F(SceneLoadTest, UnknownIndexOrNameIsRefusedAndChangesNothing) {
    engine.frames(1);
    // The valid indices are 0 to 2, so 3 is the first one past the end; "Level" shows that names
    // are matched case-sensitively.
    const Target refused[] = {Target{-1}, Target{3}, Target{1000}, Target{"nope"}, Target{""}, Target{"Level"}};
    for (const Target& t : refused) {
        SCOPED_TRACE(std::visit([](const auto& v) { return ::testing::PrintToString(v); }, t));
        // A fresh capture for each target, so exactly one log line is expected per refusal.
        iotest::LogCapture log(engine.rt().platform());
        journal.clear();
        EXPECT_FALSE(request(t));
        EXPECT_FALSE(engine.rt().scenes().loadPending());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("not in the build list"), std::string::npos) << log.lines()[0];
        // A frame is run because an accepted load would only take effect at its end.
        engine.frames(1);
        EXPECT_EQ(engine.rt().scenes().activeIndex(), 0);
        EXPECT_NE(scene.find("menuRoot"), nullptr);
        EXPECT_EQ(count(journal, "menu:destroy"), 0);
    }
}

// Going round the build list: each visit builds fresh objects, and the survivor is never doubled.
TEST_F(SceneLoadTest, ReloadingBuildsFreshObjectsAndTheSurvivorStaysSingle) {
    // Starting from the menu, the indices run 0, 1, 2, 0, 0, 1; the fourth request reloads the
    // scene that is already active.
    const Target route[] = {Target{"level"}, Target{2}, Target{0}, Target{"menu"}, Target{1}};
    const int expectedIndex[] = {1, 2, 0, 0, 1};
    engine.frames(1);
    for (std::size_t i = 0; i < std::size(route); ++i) {
        ASSERT_TRUE(request(route[i]));
        engine.frames(1);
        EXPECT_EQ(engine.rt().scenes().activeIndex(), expectedIndex[i]);
        // Two roots: the scene's own and the survivor, which stays even while level or bonus is
        // active.
        EXPECT_EQ(scene.rootCount(), 2u);
        std::size_t keepers = 0;
        scene.forEach([&](eng::GameObject& o) { keepers += o.name() == "keeperRoot" ? 1 : 0; });
        EXPECT_EQ(keepers, 1u);
    }
    EXPECT_EQ(count(journal, "keeper:awake"), 1);
    EXPECT_EQ(count(journal, "keeper:destroy"), 0);
    // The menu wakes at startup and on two later visits, and is left or reloaded three times.
    // Level wakes twice but is destroyed once, as the route ends there.
    EXPECT_EQ(count(journal, "menu:awake"), 3);
    EXPECT_EQ(count(journal, "menu:destroy"), 3);
    EXPECT_EQ(count(journal, "level:awake"), 2);
    EXPECT_EQ(count(journal, "level:destroy"), 1);
    EXPECT_EQ(count(journal, "bonus:awake"), 1);
    EXPECT_EQ(count(journal, "bonus:destroy"), 1);
}

}  // namespace
