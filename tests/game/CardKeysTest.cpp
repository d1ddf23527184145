// Keys for cards: Enter presses a card's main button, Escape its "not now" or close, the consent card
// takes neither, and a ring shows the keyboard's player which button Enter presses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "GameSession.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSize.h"

namespace {

using nlohmann::json;

// Twenty levels, so a player on level 19 is asked for a rating (and not told every level is solved):
// C, A, T first, then the shipped pack's levels 2 to 20.
std::string pack() {
    std::string levels = "CAT: ACT CAT\n";
    std::ifstream in(std::filesystem::path(QUILLORN_SOURCE_DIR) / "content/levels.txt");
    int taken = 0;
    for (std::string line; taken < 20 && std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (++taken > 1) levels += line + "\n";
    }
    return levels;
}

bool shows(GameSession& s, const std::string& name) {
    const json state = s.state();
    for (const auto& shown : state["shown"])
        if (shown == name) return true;
    return false;
}

int setting(GameSession& s, const char* key) {
    const json all = s.settings();
    return all.contains(key) ? all[key].get<int>() : -1;
}

TEST(CardKeys, EnterPressesTheMainButtonAndEscapeTheNotNow) {
    struct Case {
        const char* what;
        const char* setup;
        const char* key;
        std::function<void(GameSession&)> expect;
    };
    // Each card is wholly in, its buttons taking presses.
    const char* rating = "set whichLevel 19\nset firstTime 1\nopen 0\nwait 1\n";
    const char* sharing = "set howMany 14\nset firstTime 1\nopen 0\nwait 1\n";
    const char* settingsCard = "frames 1\nclick gpdrYes\nclick settingsButton\nwait 1\n";
    const char* won = "set tutorialDone 1\nopen 1\ntrace ACT\ntrace CAT\nwait 3\n";
    const char* meaning = "set tutorialDone 1\nopen 1\ntrace ACT\nwait 1\npress slot.0.0\nrelease\nwait 1\n";
    const char* hint = "set tutorialDone 1\nopen 1\nads init\nclick helpButton\nwait 1\n";
    const Case cases[] = {
        {"the rating card's Rate", rating, "Return", [](GameSession& s) {
             EXPECT_FALSE(shows(s, "rateCanvas"));
             EXPECT_EQ(setting(s, "rated"), 1);
         }},
        {"the rating card's Later", rating, "Escape", [](GameSession& s) {
             EXPECT_FALSE(shows(s, "rateCanvas"));
             EXPECT_EQ(setting(s, "rated"), 0);
             EXPECT_EQ(s.state()["scene"], 0);
         }},
        {"the share card's Share", sharing, "Return", [](GameSession& s) { EXPECT_EQ(setting(s, "yesClicked"), 1); }},
        {"the share card's No thanks", sharing, "Escape", [](GameSession& s) {
             EXPECT_FALSE(shows(s, "shareCanvas"));
             EXPECT_EQ(setting(s, "yesClicked"), -1);
         }},
        {"the settings card's Done", settingsCard, "Return", [](GameSession& s) { EXPECT_FALSE(shows(s, "settingsCanvas")); }},
        {"the win card's Continue", won, "Return", [](GameSession& s) { EXPECT_EQ(s.state()["scene"], 0); }},
        {"a meaning card closes at Enter", meaning, "Return", [](GameSession& s) { EXPECT_TRUE(s.state()["meaning"].is_null()); }},
        {"a meaning card closes at Escape", meaning, "Escape", [](GameSession& s) {
             EXPECT_TRUE(s.state()["meaning"].is_null());
             EXPECT_EQ(s.state()["scene"], 1);
         }},
        {"the hint card's No thanks", hint, "Escape", [](GameSession& s) {
             EXPECT_FALSE(shows(s, "helpCanvas"));
             EXPECT_EQ(s.state()["scene"], 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession s(pack());
        s.run(c.setup);
        s.run(std::string("key ") + c.key + "\nframes 1");
        c.expect(s);
    }
}

// The consent card has no default: neither key answers it, nor reaches a card or list under it.
TEST(CardKeys, TheConsentCardTakesNoKey) {
    GameSession s(pack());
    s.run("frames 1\nwait 1");
    ASSERT_TRUE(shows(s, "GPDR"));
    for (const char* key : {"Return", "Escape", "Return"}) {
        s.run(std::string("key ") + key + "\nframes 1");
        EXPECT_TRUE(shows(s, "GPDR")) << key;
        EXPECT_EQ(setting(s, "firstTime"), -1) << key;
        EXPECT_EQ(setting(s, "adsConsent"), -1) << key;
        EXPECT_EQ(s.state()["scene"], 0) << key;
    }
}

// The ring shows around the button Enter presses once a key is used, follows the card on top, and goes
// at the next press of the pointer; with no key used it never shows.
TEST(CardKeys, ARingShowsWhichButtonEnterPresses) {
    GameSession s(pack());
    const auto ring = [&]() -> const eng::GameObject& { return *s.game().runtime().scene().find("focusRing"); };
    const auto ringShown = [&] { return ring().get<eng::Image>()->enabled(); };
    const auto around = [&](const char* name) {
        const eng::GameObject& button = *s.game().runtime().scene().find(name);
        const eng::Vec2 b = button.get<eng::RectSize>()->size, r = ring().get<eng::RectSize>()->size;
        return ring().position() == button.position() && r.x > b.x && r.y > b.y;
    };
    s.run("set whichLevel 19\nset firstTime 1\nopen 0\nwait 1");
    ASSERT_TRUE(shows(s, "rateCanvas"));
    EXPECT_FALSE(ringShown()) << "no key used yet";
    s.run("key Space\nframes 1");
    EXPECT_TRUE(ringShown());
    EXPECT_TRUE(around("rateYes"));
    s.run("key Escape\nframes 1\nclick settingsButton\nframes 1");
    EXPECT_FALSE(ringShown()) << "the pointer went down";
    s.run("key Up\nframes 1");
    EXPECT_TRUE(around("settingsDone"));
    s.run("key Return\nframes 1");
    EXPECT_FALSE(ringShown()) << "no card, nothing for Enter to press";
}

}  // namespace
