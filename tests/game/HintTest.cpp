#include <gtest/gtest.h>

#include "GameSession.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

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

TEST(Hints, WithEveryWordFoundTheQuestionStaysAndNoSlotIsOffered) {
    GameSession s(kPack);
    s.run(
        "set coins 100\nopen 1\ntrace ACT\ntrace CAT\nwait 1\nclick Home\nopen 1\nclick help1\nclick slot.0.0\nwait 6");
    const json st = s.state();
    EXPECT_EQ(st["coins"], 26);  // 100 + 6 for the words - 80
    EXPECT_EQ(st["message"], kQuestion);
    EXPECT_TRUE(shows(st, "message"));
    EXPECT_EQ(st["revealed"], json::array());
}

}  // namespace
