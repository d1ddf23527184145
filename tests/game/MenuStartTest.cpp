#include <optional>

#include "MenuTestSupport.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "scenes/Theme.h"

using menutest::MenuRig;

namespace {

// An empty field leaves its key out of the store, which the menu treats differently from a stored
// 0: without whichLevel level 60 is highlighted, with 0 no level is.
struct Stored {
    std::optional<int> whichLevel{}, howMany{}, rated{}, yesClicked{}, firstTime{};
};

void seed(eng::SettingsStore& s, const Stored& stored) {
    if (stored.whichLevel) s.setInt("whichLevel", *stored.whichLevel);
    if (stored.howMany) s.setInt("howMany", *stored.howMany);
    if (stored.rated) s.setInt("rated", *stored.rated);
    if (stored.yesClicked) s.setInt("yesClicked", *stored.yesClicked);
    if (stored.firstTime) s.setInt("firstTime", *stored.firstTime);
}

// The signs of a locked level are gathered in separate lists, so a button that looks locked but
// still reacts shows up as a difference between them.
struct Look {
    std::vector<int> locked;       // level numbers that do not react
    std::vector<int> marked;       // level numbers showing the locked mark
    std::vector<int> grey;         // level numbers with a grey label
    std::vector<int> highlighted;  // level numbers whose animation is on
};

// Walks the whole list by its size and fetches each button through the rig, which makes those the
// list has not built yet. Index 0 is level 1.
Look lookOf(MenuRig& rig) {
    Look look;
    const eng::Color grey{190.0f / 255.0f, 190.0f / 255.0f, 190.0f / 255.0f, 1.0f};
    for (std::size_t k = 0; k < rig.menu().levelButtons().size(); ++k) {
        eng::Button& button = rig.levelButton(k);
        eng::GameObject& o = button.gameObject();
        const int level = static_cast<int>(k) + 1;
        if (!button.interactable()) look.locked.push_back(level);
        // Relies on the order of the button's children: the locked mark is the second one, so a
        // child inserted before it breaks this reading.
        if (o.child(1)->get<eng::Image>()->enabled()) look.marked.push_back(level);
        if (o.getInChildren<eng::Text>()->color == grey) look.grey.push_back(level);
        if (o.get<eng::Animator>()->enabled()) look.highlighted.push_back(level);
    }
    return look;
}

// Both ends are included: 66 and 70 give 66, 67, 68, 69, 70. A first above last gives an empty
// list.
std::vector<int> levelsFrom(int first, int last) {
    std::vector<int> levels;
    for (int l = first; l <= last; ++l) levels.push_back(l);
    return levels;
}

struct StartCase {
    const char* name;
    Stored stored;
    int firstLocked;               // 0: nothing locked
    int highlighted;               // 0: no highlight
    // The logged fraction is not clamped, while the bar is: level 71 of 70 logs 1.01429 with the
    // bar at 1, and level -3 logs -0.0428571 with the bar at 0.
    const char* scrollLine;        // the fraction as logged
    std::optional<float> scroll;   // the bar's position; none where revealing the highlight moves it
    std::vector<std::string> shown;
    // One more than the stored count, where a missing key counts as 0: 64 becomes 65, and no key
    // becomes 1.
    int howManyAfter;
};

class MenuStartTest : public testing::TestWithParam<StartCase> {};

// Every case runs on a list of 70 levels.
TEST_P(MenuStartTest, locks_highlights_scrolls_and_prompts_as_stored) {
    const StartCase& c = GetParam();
    MenuRig rig(70);
    seed(rig.settings(), c.stored);
    rig.boot();

    MainMenu& menu = rig.menu();
    ASSERT_EQ(menu.levelButtons().size(), 70u);
    const Look look = lookOf(rig);
    // A locked level must react to nothing, carry the mark and have a grey label, so one expected
    // list serves all three checks.
    const std::vector<int> locked = c.firstLocked ? levelsFrom(c.firstLocked, 70) : std::vector<int>{};
    EXPECT_EQ(look.locked, locked);
    EXPECT_EQ(look.marked, locked);
    EXPECT_EQ(look.grey, locked);
    EXPECT_EQ(look.highlighted, c.highlighted ? std::vector<int>{c.highlighted} : std::vector<int>{});

    // Stops here on an empty log, since back() needs at least one line. The scroll fraction must
    // be the last thing logged.
    ASSERT_FALSE(rig.log.empty());
    EXPECT_EQ(rig.log.back(), c.scrollLine);
    if (c.scroll) {
        EXPECT_FLOAT_EQ(menu.content->value(), *c.scroll);
    }
    if (c.highlighted) {
        const eng::ScrollView* view = menuscene::listView(rig.rt().scene());
        EXPECT_TRUE(view->showsWhole(rig.object("level" + std::to_string(c.highlighted)))) << "the highlight lies in the list's window";
    }
    // The rig looks for the popups in a fixed order, share, rate, consent, so the expected lists
    // must keep that order too.
    EXPECT_EQ(rig.popupsShown(), c.shown);
    EXPECT_EQ(rig.settings().getInt("howMany", -1), c.howManyAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuStartTest,
    testing::Values(
        // A new player is led to level 1, though the first sixty are open.
        StartCase{"first_launch_opens_sixty_leads_to_level_one_and_asks_consent", {}, 61, 1, "0.0142857", std::nullopt, {"GPDR"}, 1},
        // The fraction leaves level 2 so near the window's top that its glow would meet the title bar.
        StartCase{"level_two_highest_keeps_sixty_open", {.whichLevel = 2, .firstTime = 1}, 61, 2, "0.0285714", std::nullopt, {}, 1},
        StartCase{"past_sixty_locks_above_the_highest", {.whichLevel = 65, .firstTime = 1}, 66, 65, "0.928571", 65.0f / 70.0f, {}, 1},
        StartCase{"every_level_open", {.whichLevel = 70, .firstTime = 1}, 0, 70, "1", 1.0f, {}, 1},
        StartCase{"past_the_last_level", {.whichLevel = 71, .firstTime = 1}, 0, 0, "1.01429", 1.0f, {}, 1},
        StartCase{"zero_keeps_sixty_open", {.whichLevel = 0, .firstTime = 1}, 61, 0, "0", 0.0f, {}, 1},
        StartCase{"negative_keeps_sixty_open", {.whichLevel = -3, .firstTime = 1}, 61, 0, "-0.0428571", 0.0f, {}, 1},
        StartCase{"consent_answered_with_zero_asks_again", {.whichLevel = 5, .firstTime = 0}, 61, 5, "0.0714286", std::nullopt, {"GPDR"}, 1},
        StartCase{"rating_at_level_12", {.whichLevel = 12, .rated = 0, .firstTime = 1}, 61, 12, "0.171429", 12.0f / 70.0f, {"rateCanvas"}, 1},
        StartCase{"no_rating_once_rated", {.whichLevel = 12, .rated = 1, .firstTime = 1}, 61, 12, "0.171429", 12.0f / 70.0f, {}, 1},
        StartCase{"no_rating_at_level_13", {.whichLevel = 13, .firstTime = 1}, 61, 13, "0.185714", 13.0f / 70.0f, {}, 1},
        StartCase{"all_three_prompts_in_one_start", {.whichLevel = 55, .howMany = 64}, 61, 55, "0.785714", 55.0f / 70.0f,
                  {"shareCanvas", "rateCanvas", "GPDR"}, 65}),
    [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
    int storedLevel;   // 0: key missing
    int rated;
    bool rating;
};

// Levels next to a listed one, such as 11, 20 and 54, must not ask, which shows that the match is
// exact and not "from this level on".
TEST(MenuRatingTest, asks_at_exactly_the_listed_levels_while_not_rated) {
    const CountCase cases[] = {{12, 0, true}, {19, 0, true}, {26, 0, true}, {32, 0, true}, {40, 0, true}, {55, 0, true},
                               {19, 1, false}, {55, 1, false}, {11, 0, false}, {20, 0, false}, {54, 0, false}, {60, 0, false},
                               {0, 0, false}};
    for (const CountCase& c : cases) {
        // A new rig has its own empty settings directory, so nothing stored by one case reaches
        // the next.
        MenuRig rig(70);
        if (c.storedLevel) rig.settings().setInt("whichLevel", c.storedLevel);
        rig.settings().setInt("rated", c.rated);
        rig.settings().setInt("firstTime", 1);
        rig.boot();
        EXPECT_EQ(rig.shown("rateCanvas"), c.rating) << "whichLevel " << c.storedLevel << ", rated " << c.rated;
    }
}

TEST(MenuShareTest, offers_sharing_at_the_listed_menu_starts_while_not_accepted) {
    struct ShareCount {
        int startNumber;
        int yesClicked;
        bool offered;
    };
    // The offered starts follow no even step: 15, 25, 45 and 65 offer sharing, 35 and 55 do not.
    const ShareCount cases[] = {{14, 0, false}, {15, 0, true}, {25, 0, true}, {35, 0, false}, {45, 0, true}, {55, 0, false},
                                {65, 0, true},  {66, 0, false}, {15, 1, false}, {1, 0, false}};
    for (const ShareCount& c : cases) {
        MenuRig rig(70);
        // Booting adds one to the count, so start 15 is seeded as 14. For start 1 the key stays
        // missing, as on a first launch.
        if (c.startNumber > 1) rig.settings().setInt("howMany", c.startNumber - 1);
        rig.settings().setInt("yesClicked", c.yesClicked);
        rig.settings().setInt("firstTime", 1);
        rig.boot();
        EXPECT_EQ(rig.settings().getInt("howMany"), c.startNumber);
        EXPECT_EQ(rig.shown("shareCanvas"), c.offered) << "start " << c.startNumber << ", yesClicked " << c.yesClicked;
    }
}

TEST(MenuListTest, numbers_the_buttons_in_list_order_whatever_the_scene_wrote) {
    MenuRig rig(65);
    rig.settings().setInt("firstTime", 1);
    rig.boot();
    ASSERT_EQ(rig.menu().levelButtons().size(), 65u);
    for (std::size_t k = 0; k < 65; ++k) {
        eng::Button& button = rig.levelButton(k);
        EXPECT_EQ(button.gameObject().name(), "level" + std::to_string(k + 1));
        EXPECT_EQ(button.gameObject().getInChildren<eng::Text>()->text, std::to_string(k + 1));
    }
    // Open levels keep the scene's label colour.
    EXPECT_EQ(rig.levelButton(0).gameObject().getInChildren<eng::Text>()->color, theme::color::ink);
}

TEST(MenuListTest, button_k_opens_level_k_plus_one_and_locked_buttons_do_not_react) {
    MenuRig rig(70);
    // Past 60 the highest open level sets the limit, so 64 still opens and 65 is the first locked
    // one.
    rig.settings().setInt("whichLevel", 64);
    rig.settings().setInt("firstTime", 1);
    rig.settings().setInt("rated", 1);
    for (int level : {1, 17, 64}) {
        // The previous tap left a level scene running, so the menu is booted again on the same
        // settings before the next tap.
        rig.boot();
        rig.tap("level" + std::to_string(level));
        rig.frames(1);
        EXPECT_EQ(rig.rt().scenes().activeIndex(), level);
    }
    rig.boot();
    rig.tap("level65");
    // One frame more than the open levels were given, so a scene change that came late would still
    // be seen.
    rig.frames(2);
    EXPECT_EQ(rig.rt().scenes().activeIndex(), 0);
}

TEST(MenuListTest, every_return_from_a_level_counts_as_a_menu_start) {
    MenuRig rig(70);
    rig.settings().setInt("firstTime", 1);
    rig.boot();
    EXPECT_EQ(rig.settings().getInt("howMany"), 1);
    // Three returns on top of the first start make 4.
    for (int level : {3, 1, 7}) rig.returnFromLevel(level);
    EXPECT_EQ(rig.settings().getInt("howMany"), 4);
    EXPECT_EQ(rig.rt().scenes().activeIndex(), 0);
}

TEST(MenuListTest, the_list_scrolls_the_highest_open_level_into_reach) {
    MenuRig rig(1000);
    rig.settings().setInt("whichLevel", 200);
    rig.settings().setInt("firstTime", 1);
    rig.boot();
    eng::ScrollView* view = menuscene::listView(rig.rt().scene());
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->scrollRange(), 0.0f);
    EXPECT_FLOAT_EQ(view->bar->value(), 200.0f / 1000.0f);
    // A level far from the window is covered by the title bar until the list is scrolled to it.
    eng::GameObject& first = rig.object("level1");
    EXPECT_LT(first.position().y, 0.0f);
    // tap() scrolls the button into the window and runs a frame before it reads the position, so
    // the press lands where the button then stands.
    rig.tap("level1");
    rig.frames(1);
    EXPECT_EQ(rig.rt().scenes().activeIndex(), 1);
}

}  // namespace
