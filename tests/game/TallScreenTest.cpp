#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectSize.h"

namespace {

const char* kPack = "CAT: ACT CAT\nSTAREDN: DARTS STAND STARED\n";

float topOf(const eng::GameObject& o) { return o.position().y - 0.5f * o.get<eng::RectSize>()->size.y; }
float bottomOf(const eng::GameObject& o) { return o.position().y + 0.5f * o.get<eng::RectSize>()->size.y; }

// On a 360 x 740 phone (9:18.5) the level fills the screen: the top bar stays at the top, the board
// under it, the wheel, its tools and the hint offer go down by the extra 300 units, a card keeps to
// the middle, and the backdrop with its top colour covers everything. Back on 9:16 all is as built.
TEST(TallScreen, ALevelOnATallPhoneOpensTheExtraHeightBetweenTheBoardAndTheWheel) {
    GameSession s(kPack);
    s.run("open 2\nwait 1");
    const eng::Scene& scene = s.game().runtime().scene();
    const auto y = [&](const char* name) {
        eng::GameObject* found = nullptr;  // cards not up included
        scene.forEach([&](eng::GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        return found ? found->position().y : -1.0f;
    };
    const char* names[] = {"Home", "coin", "slot.0.0", "button1", "mixButtons", "help1", "bonusButton", "helpCanvas", "winCanvas"};
    const float moves[] = {0.0f, 0.0f, 0.0f, 300.0f, 300.0f, 300.0f, 300.0f, 300.0f, 150.0f};
    std::vector<float> before;
    for (const char* name : names) before.push_back(y(name));

    s.game().runtime().setScreenSize({360.0f, 740.0f});
    s.run("frames 1");
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_FLOAT_EQ(y(names[i]) - before[i], moves[i]) << names[i];
    const eng::GameObject& backdrop = *scene.find("background");
    ASSERT_NE(scene.find("backgroundTop"), nullptr) << "shows on a tall screen";
    const eng::GameObject& top = *scene.find("backgroundTop");
    EXPECT_FLOAT_EQ(topOf(top), 0.0f);
    EXPECT_GT(bottomOf(top), topOf(backdrop)) << "the top colour reaches under the backdrop";
    EXPECT_FLOAT_EQ(bottomOf(backdrop), 2220.0f);
    EXPECT_FLOAT_EQ(s.game().runtime().camera().worldToScreen({0.0f, 2220.0f, 0.0f}).y, 740.0f) << "no bar below";

    // The pointer finds the moved wheel where it is drawn.
    s.run("open 1\ntrace ACT");
    EXPECT_EQ(s.state()["found"][0], true);

    s.game().runtime().setScreenSize({1080.0f, 1920.0f});
    s.run("open 2\nframes 1");
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_FLOAT_EQ(y(names[i]), before[i]) << names[i];
    EXPECT_EQ(scene.find("backgroundTop"), nullptr) << "not drawn on 9:16";
}

// The menu's list reaches the bottom of a tall screen, so more levels show whole in it.
TEST(TallScreen, TheMenuListShowsMoreLevelsOnATallPhone) {
    std::ifstream in(std::filesystem::path(QUILLORN_SOURCE_DIR) / "content/levels.txt");
    std::stringstream pack;
    pack << in.rdbuf();
    GameSession s(pack.str());
    s.run("frames 1\nclick gpdrYes\nwait 1");
    const std::size_t shown = s.state()["inView"].size();
    s.game().runtime().setScreenSize({360.0f, 740.0f});
    s.run("wait 1");
    EXPECT_GT(s.state()["inView"].size(), shown);
    s.run("click level1\nwait 1");
    EXPECT_EQ(s.state()["scene"], 1) << "a level button takes its press where it now shows";
}

}  // namespace
