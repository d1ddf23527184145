// The level list as a finger, a mouse wheel and the keys move it: the highlighted level shows whole at
// every start, a drag scrolls and opens nothing, a fling glides to a stop, the scroll bar's handle
// drags, and the keys scroll only where a finger could.
#include <cmath>
#include <string>
#include <vector>

#include "GameSession.h"
#include "MenuTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Scrollbar.h"

using menutest::MenuRig;

namespace {

using Kind = eng::PointerDispatcher::Event::Kind;

constexpr float kTitleBarBottom = 300.0f;  // layout units: the title bar covers the list above this
constexpr float kScreenBottom = 1920.0f;

// Where the level button lies against the list's visible window.
testing::AssertionResult wholeInList(MenuRig& rig, int level) {
    eng::GameObject& button = rig.object("level" + std::to_string(level));
    const eng::ScrollView* view = menuscene::listView(rig.rt().scene());
    const float half = button.get<eng::RectSize>()->size.y / 2;
    const float top = button.position().y - half, bottom = button.position().y + half;
    if (view->viewTop() < kTitleBarBottom || view->viewBottom() > kScreenBottom)
        return testing::AssertionFailure() << "the window is " << view->viewTop() << " to " << view->viewBottom();
    if (top >= view->viewTop() && bottom <= view->viewBottom()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "level " << level << " spans " << top << " to " << bottom << ", the list shows "
                                       << view->viewTop() << " to " << view->viewBottom();
}

// The highlighted button's glow, drawn behind it and wider than it, stays inside the list's window at
// every look of its first breath: the title bar over the list would cut it flat.
testing::AssertionResult glowInList(MenuRig& rig, int level) {
    eng::GameObject& button = rig.object("level" + std::to_string(level));
    const eng::ScrollView* view = menuscene::listView(rig.rt().scene());
    const eng::Camera& camera = rig.rt().camera();
    const float top = camera.worldToScreen({0.0f, view->viewTop(), 0.0f}).y;
    const float bottom = camera.worldToScreen({0.0f, view->viewBottom(), 0.0f}).y;
    const float halfSide = 0.5f * button.get<eng::RectSize>()->size.y * camera.scale();
    int drawn = 0;
    for (int frame = 0; frame < 100; ++frame, rig.frames(1)) {
        eng::DrawList list;
        rig.rt().render(list);
        const eng::Vec2 centre = camera.worldToScreen(button.position());
        for (const eng::DrawCmd& cmd : list.cmds) {
            if (cmd.kind != eng::DrawCmd::Kind::Circle || cmd.radius <= halfSide) continue;
            if (std::abs(cmd.center.x - centre.x) > 0.5f || std::abs(cmd.center.y - centre.y) > 0.5f) continue;
            ++drawn;
            if (cmd.center.y - cmd.radius < top - 0.5f || cmd.center.y + cmd.radius > bottom + 0.5f)
                return testing::AssertionFailure() << "frame " << frame << ": the glow spans " << cmd.center.y - cmd.radius
                                                   << " to " << cmd.center.y + cmd.radius << " px, the list shows " << top
                                                   << " to " << bottom;
        }
    }
    if (drawn == 0) return testing::AssertionFailure() << "level " << level << " shows no glow";
    return testing::AssertionSuccess();
}

// The menu starts with levels up to whichLevel open and the consent question answered.
void startAt(MenuRig& rig, int whichLevel) {
    rig.settings().setInt("whichLevel", whichLevel);
    rig.settings().setInt("firstTime", 1);
    rig.boot();
}

TEST(MenuScrollTest, the_highlighted_level_shows_whole_at_start_and_on_return_from_a_level) {
    for (int whichLevel : {1, 5, 10, 12, 60, 346, 350}) {
        SCOPED_TRACE("whichLevel " + std::to_string(whichLevel));
        MenuRig rig(350);
        startAt(rig, whichLevel);
        EXPECT_TRUE(wholeInList(rig, whichLevel)) << "at start";
        EXPECT_TRUE(glowInList(rig, whichLevel)) << "at start";
        menuscene::listView(rig.rt().scene())->dragBy(-3000.0f);  // scrolled away before leaving
        rig.returnFromLevel(whichLevel);
        EXPECT_TRUE(wholeInList(rig, whichLevel)) << "on return";
        EXPECT_TRUE(glowInList(rig, whichLevel)) << "on return";
    }
}

// A finger on the list, in the 1080 x 1920 layout the default screen maps one to one.
class ListFinger {
public:
    explicit ListFinger(MenuRig& rig) : m_rig(rig) {}
    void down(eng::Vec2 at) { send(Kind::Down, at); }
    void move(eng::Vec2 at) { send(Kind::Move, at); }
    void up(eng::Vec2 at) { send(Kind::Up, at); }
    eng::Vec2 centreOf(const std::string& name) { return m_rig.rt().camera().worldToScreen(m_rig.object(name).position()); }
    float offset() { return menuscene::listView(m_rig.rt().scene())->offset(); }

private:
    void send(Kind kind, eng::Vec2 at) {
        m_rig.rt().pointer().push({kind, at, 0});
        m_rig.frames(1);
    }
    MenuRig& m_rig;
};

TEST(MenuScrollTest, a_drag_scrolls_with_the_finger_opens_no_level_and_a_fling_glides_on) {
    MenuRig rig(350);
    startAt(rig, 1);
    ListFinger finger(rig);
    const float start = finger.offset();
    eng::Vec2 at = finger.centreOf("level12");
    finger.down(at);
    for (int i = 0; i < 6; ++i) finger.move(at = {at.x, at.y - 60.0f});
    EXPECT_NEAR(finger.offset() - start, 360.0f, 0.5f) << "the list follows the finger";
    finger.up(at);
    const float lifted = finger.offset();
    rig.frames(120);
    EXPECT_FALSE(menuscene::listView(rig.rt().scene())->moving());
    EXPECT_GT(finger.offset(), lifted + 100.0f) << "the fling glides on";
    EXPECT_EQ(rig.rt().scenes().activeIndex(), 0) << "a drag opens no level";

    // A press that wobbles less than a few pixels is still a tap.
    at = finger.centreOf("level" + std::to_string(1 + 5 * static_cast<int>(finger.offset() / 202.0f + 2)));
    finger.down(at);
    finger.move({at.x + 6.0f, at.y - 8.0f});
    finger.up({at.x + 6.0f, at.y - 8.0f});
    rig.frames(1);
    EXPECT_NE(rig.rt().scenes().activeIndex(), 0) << "the tap opened its level";
}

// A phone's list stops on a tap while it glides and opens nothing; the next tap, on a list at rest,
// opens its level. The same holds while a key's scroll still eases.
TEST(MenuScrollTest, a_tap_on_a_moving_list_only_stops_it) {
    struct Case {
        const char* name;
        bool fling;  // else a key's ease a few rows down
    };
    for (const Case c : {Case{"gliding after a fling", true}, Case{"easing after a key", false}}) {
        SCOPED_TRACE(c.name);
        MenuRig rig(350);
        startAt(rig, 1);
        ListFinger finger(rig);
        eng::ScrollView* view = menuscene::listView(rig.rt().scene());
        eng::Vec2 at = finger.centreOf("level12");
        if (c.fling) {
            finger.down(at);
            for (int i = 0; i < 4; ++i) finger.move(at = {at.x, at.y - 80.0f});
            finger.up(at);
        } else {
            view->scrollTo(view->offset() + 800.0f);
        }
        rig.frames(2);
        ASSERT_TRUE(view->moving());
        const eng::Vec2 tap{540.0f, 1100.0f};
        finger.down(tap);
        finger.up(tap);
        const float stopped = finger.offset();
        EXPECT_FALSE(view->moving()) << "the tap stopped the list";
        rig.frames(30);
        EXPECT_FLOAT_EQ(finger.offset(), stopped) << "and it stays where the tap stopped it";
        EXPECT_EQ(rig.rt().scenes().activeIndex(), 0) << "the tap opened no level";
        finger.down(tap);
        finger.up(tap);
        rig.frames(1);
        EXPECT_NE(rig.rt().scenes().activeIndex(), 0) << "a tap on the list at rest opens its level";
    }
}

TEST(MenuScrollTest, the_scroll_bar_handle_drags_the_list_along_its_track) {
    MenuRig rig(350);
    startAt(rig, 1);
    ListFinger finger(rig);
    eng::ScrollView* view = menuscene::listView(rig.rt().scene());
    view->scrollTo(0.0f);
    rig.frames(30);
    eng::Vec2 at = finger.centreOf("scrollHandle");
    finger.down(at);
    finger.move({at.x, at.y + 200.0f});
    const float down200 = finger.offset();
    EXPECT_GT(down200, 200.0f * 5.0f) << "the handle moves the list many times as far as the finger";
    for (int i = 0; i < 20; ++i) finger.move({at.x, at.y + 2000.0f});
    EXPECT_FLOAT_EQ(finger.offset(), view->scrollRange()) << "the end of the track is the end of the list";
    finger.up({at.x, at.y + 2000.0f});
    rig.frames(10);
    EXPECT_FLOAT_EQ(finger.offset(), view->scrollRange()) << "the handle does not fling";
    EXPECT_EQ(rig.rt().scenes().activeIndex(), 0);
}

std::string shippedPack() {
    std::ifstream in(std::filesystem::path(QUILLORN_SOURCE_DIR) / "content/levels.txt");
    std::stringstream pack;
    pack << in.rdbuf();
    return pack.str();
}

// The keys scroll by a row, a page and to the ends, easing there; with a card over the list they do
// nothing, as a finger could not drag it either.
TEST(MenuScrollTest, keys_scroll_the_list_only_where_a_finger_could) {
    GameSession s(shippedPack());
    s.run("key End\nwait 1");
    EXPECT_EQ(s.state()["shown"], nlohmann::json({"GPDR"}));
    const double before = s.state()["scroll"];
    EXPECT_LT(before, 1.0) << "the consent card lies over the list";
    s.run("click gpdrYes\nkey End\nwait 1");
    EXPECT_EQ(s.state()["scroll"], 1.0);
    EXPECT_EQ(s.state()["inView"].back(), s.state()["levels"]);
    s.run("key Home\nwait 1");
    EXPECT_EQ(s.state()["scroll"], 0.0);
    EXPECT_EQ(s.state()["inView"].front(), 1);
    s.run("key Down\nwait 1");
    EXPECT_EQ(s.state()["inView"].front(), 6) << "one row of five";
    s.run("key PageDown\nwait 1");
    const nlohmann::json page = s.state()["inView"];
    EXPECT_EQ(page.front(), 6 + 5 * 7) << "a page of eight rows keeps the last row in sight";
    s.run("key PageUp\nkey Up\nwait 1");
    EXPECT_EQ(s.state()["inView"].front(), 1);
}

}  // namespace

// Enter opens the highlighted level, the next to play (level 1 for a new player), from wherever the
// list stands; not while a card covers the list, and not after the last level, when nothing is
// highlighted.
TEST(MenuScrollTest, enter_opens_the_highlighted_level_where_a_finger_could) {
    struct Case {
        const char* name;
        const char* script;
        int scene;
    };
    const Case cases[] = {
        {"a_new_player_scrolled_to_the_end", "click gpdrYes\nwait 1\nkey End\nwait 1\nkey Return\nframes 2", 1},
        {"scrolled_far_away", "click gpdrYes\nset whichLevel 700\nopen 0\nwait 1\nkey Home\nwait 1\nkey Return\nframes 2", 700},
        {"the_consent_card_is_up", "set whichLevel 700\nopen 0\nwait 1\nkey Return\nframes 2", 0},
        {"past_the_last_level", "click gpdrYes\nset whichLevel 1001\nopen 0\nwait 1\nkey Return\nframes 2", 0},
    };
    const std::string pack = shippedPack();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(pack);
        s.run(c.script);
        EXPECT_EQ(s.state()["scene"], c.scene);
    }
}
