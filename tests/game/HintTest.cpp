#include <gtest/gtest.h>

#include "GameSession.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectSize.h"
#include "Scripts/Letters3.h"

namespace {

using nlohmann::json;
const char* kPack = "CAT: ACT CAT\n";
const char* kQuestion = "Which letter do you want to open?";

bool shows(const json& st, const char* popup) {
    for (const auto& name : st["shown"])
        if (name == popup) return true;
    return false;
}

TEST(Hints, ACoinHintCostsEightyAndOpensOneChosenLetter) {
    GameSession s(kPack);
    s.run("set coins 80\nopen 1\nclick help1");
    json st = s.state();
    EXPECT_EQ(st["coins"], 0);
    EXPECT_EQ(s.settings()["coins"], 0);
    EXPECT_TRUE(shows(st, "message"));
    EXPECT_EQ(st["message"], kQuestion);

    s.run("click slot.1.2");
    st = s.state();
    EXPECT_EQ(st["revealed"], json({"1.2:T"}));
    EXPECT_FALSE(shows(st, "message"));
    EXPECT_EQ(st["rows"], json({"Untagged", "Untagged"}));  // a revealed letter is no found word
    EXPECT_EQ(st["score"], 0);
    // The mode is over: other slots no longer react.
    s.run("click slot.0.0");
    EXPECT_EQ(s.state()["revealed"], json({"1.2:T"}));
}

TEST(Hints, ShortOfCoinsShowsAMessageForFiveSeconds) {
    GameSession s(kPack);
    s.run("set coins 79\nopen 1\nclick help1");
    json st = s.state();
    EXPECT_EQ(st["message"], "Not enough coins");
    EXPECT_TRUE(shows(st, "message"));
    EXPECT_EQ(st["coins"], 79);
    EXPECT_EQ(s.settings()["coins"], 79);
    s.run("wait 4.9");
    EXPECT_TRUE(shows(s.state(), "message"));
    s.run("wait 0.2");
    EXPECT_FALSE(shows(s.state(), "message"));
    s.run("click slot.0.0");  // no hint mode was opened
    EXPECT_EQ(s.state()["revealed"], json::array());
}

TEST(Hints, ARewardedHintNeedsAnInitialisedPackageAndAWatchedAd) {
    GameSession s(kPack);
    s.run("open 1\nclick helpButton");
    EXPECT_TRUE(shows(s.state(), "helpCanvas"));
    s.run("click helpYes\nads reward");  // not initialised: no ad, no hint
    json st = s.state();
    EXPECT_EQ(st["ads"]["rewarded"], 0);
    EXPECT_TRUE(shows(st, "helpCanvas"));
    EXPECT_FALSE(shows(st, "message"));

    s.run("ads init\nclick helpYes");
    EXPECT_EQ(s.state()["ads"]["rewarded"], 1);
    EXPECT_TRUE(shows(s.state(), "helpCanvas"));  // the offer stays open until the reward comes
    s.run("ads reward");
    st = s.state();
    EXPECT_FALSE(shows(st, "helpCanvas"));
    EXPECT_EQ(st["message"], kQuestion);
    EXPECT_EQ(st["coins"], 0);
    s.run("click slot.0.0");
    EXPECT_EQ(s.state()["revealed"], json({"0.0:A"}));

    s.run("click helpButton\nclick helpNo");
    EXPECT_FALSE(shows(s.state(), "helpCanvas"));
}

TEST(Hints, OverlappingHintsStillAllowOnePickEach) {
    GameSession s(kPack);
    // Buying twice before picking charges twice and still allows one pick.
    s.run("set coins 160\nopen 1\nclick help1\nclick help1");
    EXPECT_EQ(s.state()["coins"], 0);
    s.run("click slot.0.1\nclick slot.0.2");
    EXPECT_EQ(s.state()["revealed"], json({"0.1:C"}));

    // "Not enough coins", then a rewarded hint: the old timer hides the question, the slots stay offered.
    s.run("ads init\nclick help1\nwait 2\nclick helpButton\nclick helpYes\nads reward");
    EXPECT_EQ(s.state()["message"], kQuestion);
    s.run("wait 3.1");
    EXPECT_FALSE(shows(s.state(), "message"));
    s.run("click slot.1.0");
    EXPECT_EQ(s.state()["revealed"], json({"0.1:C", "1.0:C"}));

    // Many hints later, a slot still carries one pick listener.
    const eng::GameObject* slot = s.game().runtime().scene().find("slot.1.0");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->get<eng::Button>()->clickListenerCount(), 1u);
}

TEST(Hints, AWordFoundDuringTheHintModeKeepsItsSlotsOffered) {
    GameSession s(kPack);
    s.run("set coins 80\nopen 1\nclick help1\ntrace CAT\nwait 1\nclick slot.1.1");
    const json st = s.state();
    EXPECT_EQ(st["revealed"], json({"1.1:A"}));
    EXPECT_EQ(st["rows"], json({"Untagged", "1"}));
}

// The won level shows its win card again, over the hint button; the hint is bought here as its
// binding would buy it.
TEST(Hints, WithEveryWordFoundTheQuestionStaysAndNoSlotIsOffered) {
    GameSession s(kPack);
    s.run("set coins 100\nopen 1\ntrace ACT\ntrace CAT\nwait 1\nopen 0\nopen 1");
    eng::Scene& scene = s.game().runtime().scene();
    scene.find("LettersController")->get<Letters3>()->help1();
    s.run("wait 6");
    const json st = s.state();
    EXPECT_EQ(st["coins"], 26);  // 100 + 6 for the words - 80
    EXPECT_EQ(st["message"], kQuestion);
    EXPECT_TRUE(shows(st, "message"));
    for (const char* slot : {"slot.0.0", "slot.0.2", "slot.1.0", "slot.1.2"})
        EXPECT_FALSE(scene.find(slot)->get<eng::Button>()->enabled()) << slot;
    EXPECT_EQ(st["revealed"], json::array());
}

// The message lies over the top bar's buttons: a press there takes the message away and reaches none
// of them (no leaving the level, no popup, no muting), and a hint mode stays open for its pick.
TEST(Hints, APressOnTheMessageTakesItAwayAndReachesNothingUnderIt) {
    for (const char* coins : {"100", "0"}) {  // the question, and "Not enough coins"
        for (const char* under : {"message", "Home", "Back", "moreGames", "sound"}) {
            SCOPED_TRACE(std::string(coins) + " coins, a press on " + under);
            GameSession s(kPack);
            s.run(std::string("set coins ") + coins + "\nopen 1\nclick help1");
            ASSERT_TRUE(shows(s.state(), "message"));
            s.run(std::string("click ") + under + "\nframes 1");
            const json st = s.state();
            if (st["scene"] != 1) {
                ADD_FAILURE() << "the press left the level";
                continue;
            }
            EXPECT_FALSE(shows(st, "message"));
            EXPECT_EQ(s.game().runtime().scene().find("otherCanvas"), nullptr) << "the more-games popup opened";
            EXPECT_FALSE(s.settings().contains("sound"));
            s.run("click slot.0.0");
            EXPECT_EQ(s.state()["revealed"], coins == std::string("0") ? json::array() : json({"0.0:A"}));
        }
    }
}

// The message sits clear of what the player still uses while it shows: the strip being traced, the
// wheel and the slots of the rows offered for a hint.
TEST(Hints, TheMessageHidesNeitherStripNorWheelNorOfferedRows) {
    std::string twenty = "ABCDEFG:";
    int made = 0;
    for (char a = 'A'; a <= 'G'; ++a)
        for (char b = static_cast<char>(a + 1); b <= 'G' && made < 20; ++b, ++made) twenty += std::string(" ") + a + b;
    for (const char* coins : {"100", "0"}) {  // the question, and "Not enough coins"
        SCOPED_TRACE(coins);
        GameSession s(twenty + "\n");
        s.run(std::string("set coins ") + coins + "\nopen 1\nclick help1\npress button1\nenter button2");
        const json st = s.state();
        ASSERT_TRUE(shows(st, "message"));
        ASSERT_EQ(st["strip"].get<std::string>().size(), 2u);
        const eng::Scene& scene = s.game().runtime().scene();
        auto rectOf = [](const eng::GameObject& o) {
            const eng::Vec2 size = o.get<eng::RectSize>()->size;
            return std::array<float, 4>{o.position().x - size.x / 2, o.position().y - size.y / 2,
                                        o.position().x + size.x / 2, o.position().y + size.y / 2};
        };
        const std::array<float, 4> message = rectOf(*scene.find("message"));
        std::vector<const eng::GameObject*> kept;
        scene.forEach([&](const eng::GameObject& o) {
            const std::string& name = o.name();
            const bool stripLetter = o.parent() && o.parent()->name() == "newLettersParent";
            if (o.activeInHierarchy() && (stripLetter || name.rfind("slot.", 0) == 0 || (o.get<eng::Button>() && name.rfind("button", 0) == 0)))
                kept.push_back(&o);
        });
        EXPECT_EQ(kept.size(), 2u + 40u + 7u);
        for (const eng::GameObject* o : kept) {
            const std::array<float, 4> r = rectOf(*o);
            const bool apart = r[2] <= message[0] || message[2] <= r[0] || r[3] <= message[1] || message[3] <= r[1];
            EXPECT_TRUE(apart) << o->name() << " at " << o->position().x << ", " << o->position().y;
        }
    }
}

// While the mode waits for a pick, the offered slots light up at once and breathe a few soft steps:
// the frame loop is woken only when their look changes, then sleeps for good while they keep a steady
// glow. The pick puts every slot out.
TEST(Hints, OfferedSlotsGlowInStepsThenRestLitWithoutAskingForFrames) {
    GameSession s(kPack);
    // A player past level 1's lesson and the tips: no hand moving, no tip taking the press or waiting
    // to wake the level.
    s.run("set tutorialDone 1\nset tipBulb 1\nset tipShuffle 1\nset coins 80\nopen 1\nwait 3");
    eng::Runtime& rt = s.game().runtime();
    ASSERT_LT(rt.secondsUntilNextFrame(), 0.0) << "the level is still before the hint";
    const auto glowOf = [&rt](const char* name) { return rt.scene().find(name)->get<eng::Animator>()->visual().glow; };
    EXPECT_EQ(glowOf("slot.0.0"), 0.0f);
    s.run("click help1");

    std::vector<float> looks{glowOf("slot.0.0")};
    EXPECT_GT(looks[0], 0.0f) << "lit from the first frame of the mode";
    double asleepSec = 0.0;
    int everyFrame = 0;
    while (rt.secondsUntilNextFrame() >= 0.0 && looks.size() < 200) {
        const double wait = rt.secondsUntilNextFrame();
        if (wait == 0.0) ++everyFrame;
        asleepSec += wait;
        s.game().step(static_cast<float>(wait));
        looks.push_back(glowOf("slot.0.0"));
        EXPECT_EQ(glowOf("slot.1.2"), looks.back()) << "every offered slot breathes together";
    }
    EXPECT_EQ(everyFrame, 0) << "nothing in the mode asks for a frame every frame";
    EXPECT_LT(rt.secondsUntilNextFrame(), 0.0) << "the glow comes to rest";
    EXPECT_GT(asleepSec, 2.0);
    EXPECT_LT(asleepSec, 6.0) << "a few beats, not for ever";
    // Each wake shows a new look, except the last one, where it settles into its rest look.
    ASSERT_GE(looks.size(), 3u);
    for (std::size_t i = 1; i + 1 < looks.size(); ++i) EXPECT_NE(looks[i], looks[i - 1]) << "wake " << i;
    EXPECT_LE(looks.size(), 40u) << "a few steps a beat";
    EXPECT_EQ(looks.back(), looks.front());
    EXPECT_GT(glowOf("slot.1.2"), 0.0f) << "at rest the slots still show they are offered";

    s.run("wait 20");
    EXPECT_LT(rt.secondsUntilNextFrame(), 0.0);
    EXPECT_GT(glowOf("slot.0.0"), 0.0f);
    s.run("click slot.0.1");
    EXPECT_EQ(s.state()["revealed"], json({"0.1:C"}));
    for (const char* slot : {"slot.0.0", "slot.0.1", "slot.1.2"}) EXPECT_EQ(glowOf(slot), 0.0f) << slot;
    EXPECT_LT(rt.secondsUntilNextFrame(), 0.0);
}

}  // namespace
