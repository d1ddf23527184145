#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameSession.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectSize.h"
#include "scenes/TouchTargets.h"

namespace {

// Every button a finger can reach on each screen: at least 44 CSS pixels each way on a phone 360 wide
// (kMinUnits on the 1080-unit layout), and a press anywhere in that area, its corners included, goes
// to that button and no neighbour. The hint slots are left out: a small board takes their pick in two
// steps. On a screen with a card up, the card's buttons (those under `within`); else every button.
void expectFingerSizedTargets(quillorn::Game& game, const std::string& screen, const char* within) {
    eng::Runtime& runtime = game.runtime();
    const eng::Camera& camera = runtime.camera();
    // 44 CSS pixels on a phone 360 CSS pixels wide, in this screen's pixels.
    const float minPixels = 44.0f * camera.viewSize().x * camera.scale() / 360.0f;
    int checked = 0;
    const eng::GameObject* card = within ? runtime.scene().find(within) : nullptr;
    ASSERT_TRUE(!within || (card && card->activeInHierarchy())) << screen << ": " << within << " is not up";
    runtime.scene().forEach([&](eng::GameObject& o) {
        eng::Button* button = o.get<eng::Button>();
        bool inside = !card;
        for (const eng::GameObject* p = &o; p && !inside; p = p->parent()) inside = p == card;
        if (!inside) return;
        if (!button || !button->enabled() || !button->interactable() || o.name().starts_with("slot.")) return;
        if (runtime.pointer().hitTest(runtime.scene(), camera, camera.worldToScreen(o.position())) != button) return;
        const std::optional<eng::HitArea> area = eng::hitArea(o);
        ASSERT_TRUE(area);
        SCOPED_TRACE(screen + ": " + o.name());
        const eng::Vec2 from = camera.worldToScreen({area->min.x, area->min.y, 0.0f});
        const eng::Vec2 to = camera.worldToScreen({area->max.x, area->max.y, 0.0f});
        EXPECT_GE(to.x - from.x, minPixels - 0.01f);
        EXPECT_GE(to.y - from.y, minPixels - 0.01f);
        constexpr float kIn = 0.25f;  // pixels inside each corner
        for (const eng::Vec2 corner : {eng::Vec2{from.x + kIn, from.y + kIn}, eng::Vec2{to.x - kIn, from.y + kIn},
                                       eng::Vec2{from.x + kIn, to.y - kIn}, eng::Vec2{to.x - kIn, to.y - kIn}}) {
            const eng::Button* hit = runtime.pointer().hitTest(runtime.scene(), camera, corner);
            EXPECT_EQ(hit, button) << "corner " << corner.x << ", " << corner.y << " goes to "
                                   << (hit ? hit->gameObject().name() : std::string("nothing"));
        }
        ++checked;
    });
    EXPECT_GT(checked, 0) << screen << ": no button to check";
}

TEST(TouchTargets, EveryReachableButtonTakesAFingerOnEveryScreen) {
    struct Screen {
        const char* name;
        const char* script;
        const char* within;
    };
    const Screen screens[] = {
        {"the consent card", "frames 1", "GPDR"},
        {"the menu", "frames 1\nclick gpdrYes\nwait 1", nullptr},
        {"the settings card", "frames 1\nclick gpdrYes\nclick settingsButton\nwait 1", "settingsCanvas"},
        {"a level", "open 2\nwait 1", nullptr},
        {"a level's hint offer", "open 2\nads init\nclick helpButton\nwait 1", "helpCanvas"},
        {"the more-games card", "open 2\nclick moreGames\nwait 1", "otherCanvas"},
        {"the win card", "open 1\ntrace ACT\ntrace CAT\nwait 3", "winCanvas"},
        {"the daily calendar", "frames 1\nclick gpdrYes\ndate 2027-01-20\nclick dailyCalendar\nwait 1", "calendarCard"},
        {"the daily puzzle", "frames 1\nclick gpdrYes\nclick dailyButton\nwait 1", nullptr},
        {"the daily win card", "date 2027-01-06\nopen 3\ntrace ACT\ntrace CAT\nwait 3", "winCanvas"},
    };
    // The layout's own 9:16 screen, and a 360 x 740 phone, whose taller view moves the wheel down.
    for (const eng::Vec2 pixels : {eng::Vec2{1080.0f, 1920.0f}, eng::Vec2{360.0f, 740.0f}}) {
        for (const Screen& screen : screens) {
            GameSession s("CAT: ACT CAT\nSTAREDN: DARTS STAND STARED\n");
            // A week of daily puzzles beside the pack: every day a three-letter wheel.
            std::ofstream(s.packDir() / "daily.txt") << "GDO: DOG GOD\nNUF: FUN\nTAC: ACT CAT\nNBU: BUN NUB\nPUC: CUP\nGBI: BIG\nDRY: DRY\n";
            s.game().runtime().setScreenSize(pixels);
            s.run(screen.script);
            expectFingerSizedTargets(s.game(), std::string(screen.name) + " at " + std::to_string(static_cast<int>(pixels.x)), screen.within);
        }
    }
}

// The bulb and the video button sit closer than a finger is wide: each takes half the gap towards
// the other and the rest on its far side, and neither is drawn any larger.
TEST(TouchTargets, CloseNeighboursSplitTheGapAndGrowOutwards) {
    GameSession s("CAT: ACT CAT\n");
    s.run("open 1");
    const eng::Scene& scene = s.game().runtime().scene();
    const auto area = [&](const char* name) { return *eng::hitArea(*scene.find(name)); };
    const eng::HitArea bulb = area("help1"), video = area("helpButton");
    EXPECT_FLOAT_EQ(bulb.max.x, video.min.x);
    EXPECT_FLOAT_EQ(bulb.max.x, (scene.find("help1")->position().x + scene.find("helpButton")->position().x) / 2);
    EXPECT_NEAR(bulb.size().x, touchtargets::kMinUnits, 0.01f);
    EXPECT_NEAR(video.size().x, touchtargets::kMinUnits, 0.01f);
    EXPECT_EQ(scene.find("help1")->get<eng::RectSize>()->size.x, 110.0f) << "drawn as before";
}

}  // namespace
