#include <optional>

#include "MenuTestSupport.h"
#include "Scripts/BuildConfig.h"
#include "Scripts/LevelText.h"
#include "Scripts/backButt.h"
#include "Scripts/correctButton.h"
#include "Scripts/helpCanvas.h"
#include "Scripts/inCanvas.h"
#include "Scripts/otherCanvas.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace {

// A build list of a stand-in menu and 20 stand-in levels; every level scene carries the screen
// scripts the way a level does: a number label, a back button, a win screen (hidden), a popup.
class ScreenRig {
public:
    // The menu takes build index 0, so level n sits at index n and 20 is also the last valid
    // index.
    static constexpr int kLevels = 20;

    ScreenRig() {
        m_settings = std::make_unique<eng::SettingsStore>(m_dir.path() / "settings.txt");
        eng::SceneManager scenes;
        // The order of the add calls sets the build indices the tests rely on: the menu has to
        // come first for Level1 to land on index 1.
        scenes.add({"MainMenu", [](eng::Scene& s) { s.createObject("menu"); }});
        for (int i = 1; i <= kLevels; ++i) scenes.add({"Level" + std::to_string(i), [](eng::Scene& s) { buildLevel(s); }});
        // The runtime gets plain pointers to the settings store and the URL recorder; the rig owns
        // both and must keep them alive as long as the runtime.
        m_runtime = std::make_unique<eng::Runtime>(std::move(scenes), eng::Runtime::Services{.settings = m_settings.get(), .appDataDir = m_dir.path()},
                                                   eng::Platform{.urls = &urls});
        m_runtime->boot();
        frames(1);
    }

    static void buildLevel(eng::Scene& s) {
        s.createObject("levelNumber").add<LevelText>();
        s.find("levelNumber")->add<eng::Text>();
        s.createObject("Back").add<backButt>();
        eng::GameObject& win = s.createObject("winCanvas");
        eng::Text& label = s.createObject("completed", &win).add<eng::Text>();
        win.add<inCanvas>().text = &label;
        // Hidden while the scene is built, so inCanvas does not start with the level; its label
        // stays empty until a test activates the screen.
        win.setActive(false);
        eng::GameObject& popup = s.createObject("otherCanvas");
        popup.add<helpCanvas>();
        popup.add<otherCanvas>();
        // Setting the "close" parameter plays this clip. At 0.25 s it lasts two of the rig's 0.125
        // s steps, and its end callback is what lets the popup's own script finish the closing.
        eng::Animator::Clip close;
        close.param = "close";
        close.durationSec = 0.25f;
        close.effect = eng::Animator::Effect::Shrink;
        close.onEnd = [](eng::GameObject& o) { o.get<otherCanvas>()->destroyCanvas(); };
        popup.add<eng::Animator>().addClip(close);
    }

    // A requested load has taken effect after one step, as the tests that check the active index
    // after a single frame show; the second step gives the new scene a frame of its own.
    void open(int level) {
        m_runtime->scenes().loadScene(level);
        frames(2);
    }
    void frames(int n) {
        // 0.125 is exact in binary floating point, so step times add up without rounding: two
        // steps make exactly 0.25 s.
        for (int i = 0; i < n; ++i) m_runtime->step(0.125f);
    }
    eng::Runtime& rt() { return *m_runtime; }
    eng::SettingsStore& settings() { return *m_settings; }
    eng::GameObject& find(const std::string& name) {
        eng::GameObject* found = nullptr;
        // Walks all objects of the scene so that hidden ones such as winCanvas are found too. The
        // first match wins when names repeat, and a missing name throws instead of handing back
        // null.
        m_runtime->scene().forEach([&](eng::GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        if (!found) throw std::runtime_error("no object " + name);
        return *found;
    }
    // The named object must carry a T, because the result of get is dereferenced unchecked.
    template <class T>
    T& script(const std::string& name) {
        return *find(name).get<T>();
    }

    quillorn::RecordingUrlOpener urls;

private:
    // Members are destroyed in reverse order, so the runtime goes first, while the store, the
    // folder and the URL recorder it points to still exist.
    menutest::TempDir m_dir;
    std::unique_ptr<eng::SettingsStore> m_settings;
    std::unique_ptr<eng::Runtime> m_runtime;
};

TEST(ScreenTest, the_level_label_shows_the_scene_index) {
    ScreenRig rig;
    for (int level : {1, 17, 20}) {
        rig.open(level);
        EXPECT_EQ(rig.find("levelNumber").get<eng::Text>()->text, std::to_string(level));
    }
}

struct WinCase {
    const char* name;
    int level;
    // When empty, the "whichLevel" key is not written at all, which differs from storing a zero.
    std::optional<int> stored;
    const char* label;
};

class ScreenWinLabelTest : public testing::TestWithParam<WinCase> {};

TEST_P(ScreenWinLabelTest, the_win_label_names_the_level_just_completed_when_it_first_shows) {
    const WinCase& c = GetParam();
    ScreenRig rig;
    // Written before the level opens, so the value is already there when the level's scripts
    // start.
    if (c.stored) rig.settings().setInt("whichLevel", *c.stored);
    rig.open(c.level);
    eng::GameObject& win = rig.find("winCanvas");
    const eng::Text& label = *rig.find("completed").get<eng::Text>();
    EXPECT_EQ(label.text, "");  // not started while hidden
    win.setActive(true);
    rig.frames(1);
    EXPECT_EQ(label.text, c.label);
}

// The replayed level is the telling case: with 8 stored and level 3 open, a label taken from the
// stored value would read "Level 8 completed!".
INSTANTIATE_TEST_SUITE_P(Screen, ScreenWinLabelTest,
                         testing::Values(WinCase{"newest_level", 5, 5, "Level 5 completed!"},
                                         WinCase{"replayed_level", 3, 8, "Level 3 completed!"},
                                         WinCase{"nothing_stored", 1, std::nullopt, "Level 1 completed!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no level board in the scene there is no win to store (a level's own is in WinCardTest).
TEST(ScreenTest, next_level_without_a_board_moves_on_by_index_and_stores_nothing) {
    ScreenRig rig;
    rig.settings().setInt("whichLevel", 5);
    rig.open(5);
    const auto before = rig.settings().all();
    rig.script<inCanvas>("winCanvas").nextLevel();
    rig.frames(1);
    EXPECT_EQ(rig.rt().scenes().activeIndex(), 6);
    EXPECT_EQ(rig.settings().all(), before);
}

TEST(ScreenTest, next_level_after_the_last_one_goes_to_the_menu) {
    ScreenRig rig;
    rig.open(ScreenRig::kLevels);
    rig.script<inCanvas>("winCanvas").nextLevel();
    rig.frames(2);
    EXPECT_EQ(rig.rt().scenes().activeName(), "MainMenu");
}

TEST(ScreenTest, back_returns_to_the_menu_by_name) {
    ScreenRig rig;
    rig.open(12);
    rig.script<backButt>("Back").Back();
    rig.frames(1);
    EXPECT_EQ(rig.rt().scenes().activeIndex(), 0);
    EXPECT_EQ(rig.rt().scenes().activeName(), "MainMenu");
}

TEST(ScreenTest, the_closing_popup_hides_at_the_end_of_its_animation_and_reopens_at_rest) {
    ScreenRig rig;
    rig.open(2);
    eng::GameObject& popup = rig.find("otherCanvas");
    eng::Animator& animator = *popup.get<eng::Animator>();
    // closeCanvas only sets the flag. One step plays 0.125 s of the 0.25 s clip, so the popup is
    // still up; after three more, 0.5 s in all, the end callback has hidden it.
    rig.script<otherCanvas>("otherCanvas").closeCanvas();
    EXPECT_TRUE(animator.getBool("close"));
    rig.frames(1);
    EXPECT_TRUE(popup.activeSelf());  // the animation is still playing
    rig.frames(3);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_FALSE(animator.getBool("close"));
    // Four steps are twice the clip's length: had the close flag survived the hiding, the clip
    // would play again and hide the reopened popup within them.
    popup.setActive(true);
    rig.frames(4);
    EXPECT_TRUE(popup.activeSelf());
}

TEST(ScreenTest, the_help_popup_hides_itself_and_links_to_our_other_game) {
    ScreenRig rig;
    rig.open(2);
    // This script shares its object with otherCanvas. Its deactiveCanvas hides the popup at once,
    // with no clip and no frame in between.
    helpCanvas& help = rig.script<helpCanvas>("otherCanvas");
    help.openApp();
    EXPECT_EQ(rig.urls.urls(), std::vector<std::string>{std::string(buildconfig::otherGamePageUrl)});
    EXPECT_TRUE(rig.find("otherCanvas").activeSelf());
    help.deactiveCanvas();
    EXPECT_FALSE(rig.find("otherCanvas").activeSelf());
}

// The animator flags before the call, which of the two methods is called, and the flags expected
// afterwards.
struct TileCase {
    const char* name;
    bool fly, exist;
    bool callFirst;  // setFalse, else setFalse1
    bool flyAfter, existAfter;
};

class ScreenTileTest : public testing::TestWithParam<TileCase> {};

// The tile script travels with every copy of the tile template.
TEST_P(ScreenTileTest, a_copied_tile_puts_its_animation_back_at_rest) {
    const TileCase& c = GetParam();
    ScreenRig rig;
    rig.open(1);
    eng::Scene& scene = rig.rt().scene();
    eng::GameObject& tileTemplate = scene.createObject("newButton1");
    tileTemplate.add<correctButton>();
    tileTemplate.add<eng::Animator>();
    // The copy must bring its own script and animator, since the calls below go to the copy alone.
    eng::GameObject& tile = scene.instantiate(tileTemplate, nullptr);
    ASSERT_NE(tile.get<correctButton>(), nullptr);
    eng::Animator& animator = *tile.get<eng::Animator>();
    animator.setBool("fly", c.fly);
    animator.setBool("exist", c.exist);
    if (c.callFirst)
        tile.get<correctButton>()->setFalse();
    else
        tile.get<correctButton>()->setFalse1();
    EXPECT_EQ(animator.getBool("fly"), c.flyAfter);
    EXPECT_EQ(animator.getBool("exist"), c.existAfter);
    // The template's flag stays false even where the copy's was set, so the two do not share
    // animator state.
    EXPECT_TRUE(tileTemplate.get<eng::Animator>()->getBool("fly") == false);
}

// With both flags set the methods part ways: setFalse turns (true, true) into (false, false),
// while setFalse1 clears only "exist" and leaves (true, false).
INSTANTIATE_TEST_SUITE_P(Screen, ScreenTileTest,
                         testing::Values(TileCase{"flown_tile", true, false, true, false, false},
                                         TileCase{"both_set_then_setFalse", true, true, true, false, false},
                                         TileCase{"flashed_tile", false, true, false, false, false},
                                         TileCase{"setFalse1_keeps_fly", true, true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
