// After the last level: the menu says once that every level is finished and what comes next, and a
// highest level stored far past the list still gives a whole menu. A tap on a locked level says
// which level opens it.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "GameSession.h"
#include "MenuTestSupport.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

using menutest::MenuRig;
using nlohmann::json;

namespace {

struct AllDoneCase {
    const char* name;
    int whichLevel;              // 0: not stored
    std::optional<int> allDone;  // the number of levels finished when the card last closed
    bool shows;
};

class MenuAllDoneTest : public testing::TestWithParam<AllDoneCase> {};

// Every case runs on a list of 70 levels (20 when nothing is stored), with the consent question not
// yet answered: the card and the question both open, and the start sequence runs to its end.
TEST_P(MenuAllDoneTest, the_card_shows_once_the_last_level_is_won_and_the_menu_starts_whole) {
    const AllDoneCase& c = GetParam();
    MenuRig rig(c.whichLevel ? 70 : 20);
    if (c.whichLevel) rig.settings().setInt("whichLevel", c.whichLevel);
    if (c.allDone) rig.settings().setInt("allDone", *c.allDone);
    rig.boot();
    EXPECT_EQ(rig.shown("allDone"), c.shows);
    EXPECT_TRUE(rig.shown("GPDR"));
    for (int k = 0; k < 20; ++k) EXPECT_FALSE(rig.menu().levelLocked(k)) << "level " << k + 1;
    if (!c.whichLevel) return;
    EXPECT_EQ(rig.menu().highlightedLevel(), c.whichLevel <= 70 ? c.whichLevel : 0);
    EXPECT_FLOAT_EQ(rig.menu().content->value(), c.whichLevel <= 70 ? c.whichLevel / 70.0f : 1.0f);
    for (int k = 20; k < 70; ++k) EXPECT_FALSE(rig.menu().levelLocked(k)) << "level " << k + 1;
    if (!c.shows) return;

    const std::string text = [&rig] {
        std::string all;
        for (const eng::Text* t : rig.object("allDone").getAllInChildren<eng::Text>(true)) all += t->text + " ";
        return all;
    }();
    EXPECT_NE(text.find("all 70 levels"), std::string::npos) << text;
    EXPECT_NE(text.find("play"), std::string::npos) << text;
    rig.tap("gpdrYes");
    rig.tap("allDoneOk");
    EXPECT_FALSE(rig.shown("allDone"));
    EXPECT_EQ(rig.settings().getInt("allDone", -1), 70);
    rig.returnFromLevel(3);
    EXPECT_FALSE(rig.shown("allDone")) << "once is enough";
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuAllDoneTest,
    testing::Values(AllDoneCase{"the_last_level_won", 71, std::nullopt, true},
                    AllDoneCase{"far_past_the_last_level", 2'000'000'000, std::nullopt, true},
                    AllDoneCase{"the_last_level_open_not_won", 70, std::nullopt, false},
                    // A list shorter than the sixty open to a new player is not finished by them.
                    AllDoneCase{"nothing_stored_on_a_short_list", 0, std::nullopt, false},
                    AllDoneCase{"already_seen", 71, 70, false},
                    AllDoneCase{"seen_when_the_list_was_shorter", 71, 60, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Won in play: the last level's Continue leads to the menu and the card; Escape closes it, and
// nothing under it reacted meanwhile.
TEST(MenuAllDoneTest, winning_the_last_level_leads_to_the_card) {
    GameSession s("CAT: ACT CAT\nDOG: DOG GOD\n");
    s.run("click gpdrYes\nset whichLevel 2\nopen 2\ntrace DOG\ntrace GOD");
    s.waitForWinCard();
    s.run("click NextButton\nframes 2");
    json st = s.state();
    ASSERT_EQ(st["scene"], 0);
    EXPECT_EQ(st["shown"], json({"allDone"}));
    EXPECT_EQ(st["highlighted"], nullptr);
    s.run("key Return\nframes 2");
    EXPECT_EQ(s.state()["scene"], 0) << "Enter opened a level under the card";
    s.run("key Escape\nframes 1");
    st = s.state();
    EXPECT_EQ(st["shown"], json::array());
    EXPECT_EQ(s.settings()["allDone"], 2);
}

// A tap on a locked level says which level's win opens it, for a while; a drag of the list that
// starts on one says nothing, and an open level still opens.
TEST(MenuLockedTapTest, a_tap_on_a_locked_level_says_which_level_opens_it) {
    std::ifstream in(std::filesystem::path(QUILLORN_SOURCE_DIR) / "content/levels.txt");
    std::stringstream pack;
    pack << in.rdbuf();
    GameSession menu(pack.str());
    menu.run("click gpdrYes\nset whichLevel 65\nopen 0\nwait 1");
    EXPECT_EQ(menu.state()["message"], "");
    struct Tap {
        const char* level;
        const char* message;
    };
    const Tap taps[] = {{"level66", "Solve level 65 to open level 66"}, {"level72", "Solve level 71 to open level 72"}};
    for (const Tap& t : taps) {
        menu.run(std::string("click ") + t.level);
        const json st = menu.state();
        EXPECT_EQ(st["scene"], 0);
        EXPECT_EQ(st["message"], t.message);
    }
    menu.run("wait 3");
    EXPECT_EQ(menu.state()["message"], "");
    EXPECT_EQ(menu.game().runtime().scene().find("subtitle")->get<eng::Text>()->text, "Choose a level");

    // A drag that starts on a locked level moves the list and says nothing.
    const std::optional<eng::Vec2> center = quillorn::objectCenter(menu.game(), "level72");
    ASSERT_TRUE(center);
    const eng::Vec2 at = *center * (540.0f / menu.game().runtime().screenSize().x);  // in the runner's picture
    const std::string x = std::to_string(at.x), y = std::to_string(at.y), above = std::to_string(at.y - 150.0f);
    menu.run("pointer down " + x + " " + y + "\npointer move " + x + " " + above + "\npointer up " + x + " " + above);
    EXPECT_EQ(menu.state()["message"], "");
    menu.run("click level65\nframes 2");
    EXPECT_EQ(menu.state()["scene"], 65);
}

}  // namespace
