#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Scripts/LevelText.h"
#include "Scripts/SceneList.h"
#include "Scripts/inCanvas.h"
#include "engine/Runtime.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace {

// The menu, three levels and one scene of another kind after them, each level-like scene with a number
// label and a win card the way a level has them.
class ListRig {
public:
    static constexpr int kLevels = 3;

    ListRig() {
        m_settings = std::make_unique<eng::SettingsStore>(m_dir.path() / "settings.txt");
        eng::SceneManager scenes;
        scenelist::addMenu(scenes, [](eng::Scene& s) { s.createObject("menu"); });
        for (int level = 1; level <= kLevels; ++level) scenelist::addLevel(scenes, level, build);
        scenelist::addScene(scenes, "Daily", build);
        m_runtime = std::make_unique<eng::Runtime>(
            std::move(scenes), eng::Runtime::Services{.settings = m_settings.get(), .appDataDir = m_dir.path()}, eng::Platform{});
        m_runtime->boot();
        frames(1);
    }

    static void build(eng::Scene& s) {
        s.createObject("levelNumber").add<LevelText>();
        s.find("levelNumber")->add<eng::Text>().text = "built";
        eng::GameObject& win = s.createObject("winCanvas");
        win.add<inCanvas>().text = &s.createObject("completed", &win).add<eng::Text>();
        win.get<inCanvas>()->nextCaption = &s.createObject("nextCaption", &win).add<eng::Text>();
        win.get<inCanvas>()->nextCaption->text = "Next";
        win.setActive(false);
    }

    void open(int index) {
        m_runtime->scenes().loadScene(index);
        frames(2);
    }
    void showWin() {
        find("winCanvas").setActive(true);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) m_runtime->step(0.125f);
    }
    eng::SceneManager& scenes() { return m_runtime->scenes(); }
    const std::string& text(const char* name) { return find(name).get<eng::Text>()->text; }
    eng::GameObject& find(const char* name) {
        eng::GameObject* found = nullptr;
        m_runtime->scene().forEach([&](eng::GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        if (!found) throw std::runtime_error(std::string("no object ") + name);
        return *found;
    }

private:
    testsupport::TempDir m_dir;
    std::unique_ptr<eng::SettingsStore> m_settings;
    std::unique_ptr<eng::Runtime> m_runtime;
};

TEST(SceneListTest, levels_are_numbered_by_their_scene_and_other_scenes_are_no_level) {
    ListRig rig;
    EXPECT_EQ(scenelist::levelCount(rig.scenes()), ListRig::kLevels);
    EXPECT_EQ(rig.scenes().entry(0).name, "MainMenu");
    EXPECT_EQ(scenelist::levelOf(rig.scenes(), 0), std::nullopt);
    EXPECT_EQ(scenelist::levelOf(rig.scenes(), 2), 2);
    EXPECT_EQ(scenelist::levelOf(rig.scenes(), 4), std::nullopt);  // the other scene
    EXPECT_EQ(scenelist::levelOf(rig.scenes(), 5), std::nullopt);

    EXPECT_TRUE(scenelist::loadLevel(rig.scenes(), 3));
    rig.frames(1);
    EXPECT_EQ(rig.scenes().activeIndex(), 3);
    EXPECT_EQ(scenelist::activeLevel(rig.scenes()), 3);
    // Level 4 would be the other scene's index: no level opens there.
    EXPECT_FALSE(scenelist::loadLevel(rig.scenes(), 4));
    EXPECT_FALSE(scenelist::loadLevel(rig.scenes(), 0));
    EXPECT_FALSE(rig.scenes().loadPending());
}

TEST(SceneListTest, the_last_level_and_a_scene_after_the_levels_send_the_win_card_to_the_menu) {
    for (int index : {ListRig::kLevels, ListRig::kLevels + 1}) {
        SCOPED_TRACE(index);
        ListRig rig;
        rig.open(index);
        rig.showWin();
        EXPECT_EQ(rig.text("nextCaption"), "Finish");
        rig.find("winCanvas").get<inCanvas>()->nextLevel();
        rig.frames(1);
        EXPECT_EQ(rig.scenes().activeName(), "MainMenu");
    }
}

TEST(SceneListTest, a_scene_that_is_no_level_shows_no_level_number) {
    ListRig rig;
    rig.open(2);
    rig.showWin();
    EXPECT_EQ(rig.text("levelNumber"), "2");
    EXPECT_EQ(rig.text("completed"), "Level 2 completed!");
    EXPECT_EQ(rig.text("nextCaption"), "Next");
    rig.open(ListRig::kLevels + 1);
    rig.showWin();
    EXPECT_EQ(rig.text("levelNumber"), "built");
    EXPECT_EQ(rig.text("completed"), "");
}

TEST(SceneListTest, the_list_refuses_entries_out_of_order) {
    const scenelist::Build none = [](eng::Scene&) {};
    const std::function<void(eng::SceneManager&)> refused[] = {
        [&](eng::SceneManager& s) { scenelist::addLevel(s, 1, none); },  // no menu yet
        [&](eng::SceneManager& s) { scenelist::addScene(s, "Daily", none); },
        [&](eng::SceneManager& s) { scenelist::addMenu(s, none), scenelist::addMenu(s, none); },
        [&](eng::SceneManager& s) { scenelist::addMenu(s, none), scenelist::addLevel(s, 2, none); },
        [&](eng::SceneManager& s) {
            scenelist::addMenu(s, none), scenelist::addScene(s, "Daily", none), scenelist::addLevel(s, 2, none);
        },
    };
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        eng::SceneManager scenes;
        EXPECT_THROW(refused[i](scenes), std::logic_error) << "case " << i;
    }
}

}  // namespace
