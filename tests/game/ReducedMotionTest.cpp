// Less motion, as a player who asked for it meets the game: nothing flies, shakes, bursts or breathes,
// cards are whole at once, and the choice is on the settings card and in force as it changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSession.h"
#include "Scripts/LettersBoard.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using nlohmann::json;

// The wheel reads T, A, S; SAT, AT and AS win the level, TSA is no word.
const char* kPack = "TAS: AS AT SAT\nDOG: DOG GOD\n";

eng::GameObject* named(GameSession& s, const std::string& name) { return s.game().runtime().scene().find(name); }

LettersBoard& boardOf(GameSession& s) { return *LettersBoard::in(s.game().runtime().scene()); }

// The wrong word's letters still standing beside the strip (a shake keeps them for a moment).
int lettersLeftOverStrip(GameSession& s) {
    const eng::GameObject* strip = named(s, "newLettersParent");
    int left = 0;
    s.game().runtime().scene().forEach([&](const eng::GameObject& o) {
        if (o.name() == "newButton" && o.parent() == strip->parent() && !o.isPendingDestroy()) ++left;
    });
    return left;
}

std::vector<eng::Vec3> wheelPlaces(GameSession& s) {
    std::vector<eng::Vec3> places;
    for (const eng::Button* b : boardOf(s).wheelButtons()) places.push_back(b->gameObject().position());
    return places;
}

TEST(ReducedMotion, NothingFliesShakesOrBurstsAndTheWinCardTakesContinueAtOnce) {
    GameSession s(kPack);
    s.run("set reduceMotion 1\nopen 1\nframes 1");
    ASSERT_TRUE(s.game().runtime().reducedMotion());

    // Found: each tile stands in its slot the frame the word is found, and no tile pops.
    s.run("trace SAT");
    const std::vector<eng::Button*> tiles = boardOf(s).lastWordTiles();
    ASSERT_EQ(tiles.size(), 3u);
    const eng::GameObject* row = boardOf(s).rows()[2];
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        EXPECT_EQ(tiles[k]->gameObject().position(), row->child(k)->position()) << "tile " << k;
        EXPECT_FALSE(tiles[k]->gameObject().get<eng::Animator>()->animating()) << "tile " << k;
    }

    // Wrong: the letters go at once, unshaken.
    s.run("trace TSA");
    EXPECT_EQ(s.state()["strip"], "");
    EXPECT_EQ(lettersLeftOverStrip(s), 0);

    // Shuffled in one step: the letters stand in their new places at once and the button takes the
    // next press straight away.
    const std::vector<eng::Vec3> before = wheelPlaces(s);
    s.run("click mixButtons");
    EXPECT_NE(wheelPlaces(s), before);
    EXPECT_TRUE(named(s, "mixButtons")->get<eng::Button>()->interactable());
    const std::vector<eng::Vec3> after = wheelPlaces(s);
    s.run("frames 5");
    EXPECT_EQ(wheelPlaces(s), after) << "nothing glides afterwards";

    // Won: the card is whole and takes Continue the frame the last word is found; no star bursts.
    s.run("trace AT\ntrace AS");
    const eng::GameObject* next = named(s, "NextButton");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->get<eng::Button>()->interactable());
    const eng::GameObject* card = named(s, "winCanvas");
    for (const eng::Animator* a : card->getAllInChildren<eng::Animator>(true)) {
        EXPECT_FLOAT_EQ(a->visual().alpha, 1.0f) << a->gameObject().name();
        EXPECT_FLOAT_EQ(a->visual().scale, 1.0f) << a->gameObject().name();
    }
    const eng::GameObject* burst = named(s, "burst1");
    EXPECT_TRUE(burst == nullptr || !burst->activeInHierarchy());
    s.run("click NextButton");
    EXPECT_EQ(s.state()["scene"], 0);
}

// The highlighted level's glow rests, steady, in its first look and asks for no frames; it breathes
// again once full motion is back.
TEST(ReducedMotion, TheMenuGlowRestsSteadyAndBreathesAgainWhenMotionIsBack) {
    GameSession s(kPack);
    s.run("frames 1\nclick gpdrYes\nset reduceMotion 1\nframes 2");
    const eng::Animator* glow = named(s, "level1")->get<eng::Animator>();
    ASSERT_NE(glow, nullptr);
    ASSERT_TRUE(glow->enabled());
    const eng::Animator::Visual rest = glow->visual();
    EXPECT_GT(rest.glow, 0.0f) << "the highlight still shows";
    for (int frame = 0; frame < 30; ++frame) {
        s.run("frames 1");
        EXPECT_FLOAT_EQ(glow->visual().scale, rest.scale);
        EXPECT_FLOAT_EQ(glow->visual().glow, rest.glow);
    }
    EXPECT_LT(glow->frameIntervalSec(), 0.0) << "a resting glow needs no frame";
    s.run("set reduceMotion 0\nwait 0.5");
    EXPECT_GE(glow->frameIntervalSec(), 0.0) << "full motion: the glow plays again";
}

// The choice is a button on the settings card: a press flips it, stores it and is in force at once.
// On the web the device's wish for less motion is the default until the player chooses.
TEST(ReducedMotion, IsOnTheSettingsCardAndFollowsTheDeviceUntilChosen) {
    GameSession s(kPack);
    eng::Runtime& rt = s.game().runtime();
    s.run("frames 1\nclick gpdrYes\nclick settingsButton");
    const eng::Text* caption = named(s, "reduceMotion")->getInChildren<eng::Text>();
    EXPECT_EQ(named(s, "reduceMotionLabel")->get<eng::Text>()->text, "Less motion");
    EXPECT_EQ(caption->text, "Off");
    EXPECT_FALSE(rt.reducedMotion());
    s.run("click reduceMotion");
    EXPECT_EQ(caption->text, "On");
    EXPECT_EQ(s.settings()["reduceMotion"], 1);
    EXPECT_TRUE(rt.reducedMotion());
    s.run("click reduceMotion");
    EXPECT_EQ(s.settings()["reduceMotion"], 0);
    EXPECT_FALSE(rt.reducedMotion());

    GameSession fresh(kPack);
    fresh.game().runtime().platform().prefersReducedMotion = true;
    EXPECT_TRUE(fresh.game().runtime().reducedMotion()) << "the device's wish, nothing chosen";
    fresh.run("set reduceMotion 0");
    EXPECT_FALSE(fresh.game().runtime().reducedMotion()) << "the player's choice wins";
}

// Level 1's lesson hand stands on one letter after another, and a tip's card is there at once.
TEST(ReducedMotion, TheLessonHandStepsAndATipAppearsWithoutMotion) {
    GameSession s("CAT: ACT CAT\n");
    s.run("set coins 80\nset reduceMotion 1\nopen 1\nframes 2");
    eng::Runtime& rt = s.game().runtime();
    for (int wake = 0; wake < 4; ++wake) {
        const double wait = rt.secondsUntilNextFrame();
        ASSERT_GT(wait, 0.1) << "asleep between the hand's steps, wake " << wake;
        s.game().step(static_cast<float>(wait) + 1e-4f);  // a hair past the step, for float time
    }
    s.run("trace ACT\nwait 2.5");
    ASSERT_TRUE(named(s, "tipBulb") != nullptr) << s.state()["shown"].dump();
    const eng::GameObject* tipCard = named(s, "tipBulb")->child(0);
    const eng::Animator* entrance = tipCard->get<eng::Animator>();
    EXPECT_TRUE(entrance == nullptr || !entrance->enabled() || !entrance->animating());
    EXPECT_FLOAT_EQ(entrance ? entrance->visual().alpha : 1.0f, 1.0f);
}

}  // namespace
