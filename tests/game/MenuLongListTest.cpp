// A long level list makes only the buttons near its window: as many for 1000 levels as for 350, at
// the start and after scrolling; a button reused for another level shows that level's lock, star
// and highlight and opens that level.
#include <fstream>
#include <set>
#include <string>

#include "GameSession.h"
#include "MenuTestSupport.h"
#include "Scripts/ProgressFile.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/Theme.h"

using menutest::MenuRig;

namespace {

void startAt(MenuRig& rig, int whichLevel) {
    rig.settings().setInt("whichLevel", whichLevel);
    rig.settings().setInt("firstTime", 1);
    rig.settings().setInt("rated", 1);
    rig.boot();
}

// Scrolls the list to an offset and lets it settle there.
void scrollTo(MenuRig& rig, float offset) {
    menuscene::listView(rig.rt().scene())->scrollTo(offset);
    rig.frames(60);
}

// The objects the list has made: every child of the container the menu sits on.
std::size_t madeButtons(MenuRig& rig) { return rig.menu().gameObject().childCount(); }

TEST(MenuLongListTest, makes_as_many_buttons_for_a_thousand_levels_as_for_350) {
    std::size_t made[2] = {};
    for (int i : {0, 1}) {
        MenuRig rig(i == 0 ? 350 : 1000);
        startAt(rig, 200);
        made[i] = madeButtons(rig);
        // Eight rows show and parts of two more; a row beyond each edge is kept ready.
        EXPECT_LE(made[i], 13u * 5u);
        scrollTo(rig, 0.0f);
        scrollTo(rig, menuscene::listView(rig.rt().scene())->scrollRange());
        EXPECT_LE(madeButtons(rig), made[i] + 5) << "scrolled to both ends, the list reuses what it made";
        std::size_t bound = 0;
        for (const eng::Button* b : rig.menu().levelButtons()) bound += b != nullptr;
        EXPECT_LE(bound, madeButtons(rig));
    }
    EXPECT_EQ(made[0], made[1]);
}

// Stars on levels 985 and 988, whichLevel 990: scrolled to the top and back to the end, every button
// made on the way shows what its level is, whatever level its object showed before.
TEST(MenuLongListTest, buttons_made_on_the_way_show_their_level_lock_star_and_highlight) {
    MenuRig rig(1000);
    const std::set<int> stars = {985, 988, 3};
    for (int level : stars) {
        const std::vector<std::uint8_t> won = progress::encode("Letters3", {std::vector<bool>(4, false), 0});
        std::ofstream(rig.dataDir() / ("player" + std::to_string(level) + ".fun"), std::ios::binary)
            .write(reinterpret_cast<const char*>(won.data()), static_cast<std::streamsize>(won.size()));
    }
    startAt(rig, 990);
    const eng::Color grey{190.0f / 255.0f, 190.0f / 255.0f, 190.0f / 255.0f, 1.0f};
    const float end = menuscene::listView(rig.rt().scene())->scrollRange();
    for (float offset : {0.0f, end / 2, end}) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        scrollTo(rig, offset);
        int seen = 0;
        const std::vector<eng::Button*>& buttons = rig.menu().levelButtons();
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            if (!buttons[k]) continue;
            ++seen;
            const int level = static_cast<int>(k) + 1;
            SCOPED_TRACE("level " + std::to_string(level));
            eng::GameObject& o = buttons[k]->gameObject();
            const bool locked = level > 990;
            EXPECT_EQ(o.name(), "level" + std::to_string(level));
            EXPECT_EQ(o.getInChildren<eng::Text>()->text, std::to_string(level));
            EXPECT_EQ(o.getInChildren<eng::Text>()->color, locked ? grey : theme::color::ink);
            EXPECT_EQ(o.child(1)->get<eng::Image>()->enabled(), locked);
            EXPECT_EQ(buttons[k]->interactable(), !locked);
            EXPECT_EQ(o.child(2)->get<eng::Image>()->enabled(), stars.contains(level));
            EXPECT_EQ(o.get<eng::Animator>()->enabled(), level == 990);
        }
        EXPECT_GE(seen, 40) << "the window's eight rows of five are made";
    }
    EXPECT_NE(rig.menu().levelButtons()[999], nullptr) << "the last button is made at the end";
}

// The object that showed level 998 at the start shows a level near the top once the list is there;
// tapped, it opens that level.
TEST(MenuLongListTest, a_reused_button_opens_the_level_it_shows_now) {
    MenuRig rig(1000);
    startAt(rig, 1000);
    eng::GameObject& reused = rig.object("level998");
    scrollTo(rig, 0.0f);
    ASSERT_NE(reused.name(), "level998");
    const int level = std::stoi(reused.name().substr(5));
    EXPECT_LE(level, 50);
    rig.tap(reused.name());
    rig.frames(1);
    EXPECT_EQ(rig.rt().scenes().activeIndex(), level);
}

// The runner presses a button the list has not made: it is made, scrolled into the window and opened.
TEST(MenuLongListTest, the_runner_opens_a_level_whose_button_is_not_made) {
    std::ifstream in(std::filesystem::path(QUILLORN_SOURCE_DIR) / "content/levels.txt");
    std::stringstream pack;
    pack << in.rdbuf();
    GameSession s(pack.str());
    s.run("click gpdrYes\nset whichLevel 1000\nopen 0\nwait 1\nkey Home\nwait 1");
    ASSERT_EQ(s.state()["inView"].front(), 1);
    s.run("click level998\nframes 2");
    EXPECT_EQ(s.state()["scene"], 998);
}

}  // namespace
