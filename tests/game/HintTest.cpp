#include <gtest/gtest.h>

#include "GameSession.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectSize.h"
#include "Scripts/HintFile.h"
#include "Scripts/LettersBoard.h"
#include "engine/input/PointerDispatcher.h"
#include "scenes/TouchTargets.h"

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

// Short of coins, the free video is offered at once when there is one to watch: its card opens
// beside the message, and watching it gives the pick; with no video at hand, only the message shows.
TEST(Hints, ShortOfCoinsOffersTheFreeVideoWhenOneIsAtHand) {
    struct Case {
        const char* ads;
        bool offered;
    };
    for (const Case& c : {Case{"ads init", true}, Case{"ads init\nads fill off", false}}) {
        SCOPED_TRACE(c.ads);
        GameSession s(kPack);
        s.run(std::string("set coins 10\nopen 1\n") + c.ads + "\nclick help1");
        json st = s.state();
        EXPECT_EQ(st["message"], "Not enough coins");
        EXPECT_TRUE(shows(st, "message"));
        EXPECT_EQ(shows(st, "helpCanvas"), c.offered);
        if (!c.offered) continue;
        s.run("click helpYes\nads reward");
        st = s.state();
        EXPECT_TRUE(st["hinting"]);
        EXPECT_EQ(st["coins"], 10);
    }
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

// One hint is charged once and opens one letter: while it waits for its pick, the bulb, the video
// and a reward that comes in add nothing.
TEST(Hints, AHintWaitingForItsPickTakesNoSecondCharge) {
    struct Case {
        const char* name;
        const char* first;   // the hint that waits
        const char* second;  // what is tried before the pick
        int coinsAfter;      // from 200
    };
    const char* bought = "click help1";
    const char* video = "click helpButton\nclick helpYes\nads reward";
    for (const Case& c : {Case{"the bulb twice", bought, "click help1", 120},
                          Case{"the video over a bought hint", bought, "click helpButton", 120},
                          Case{"a reward from a video started before", "click helpButton\nclick helpYes\nclick help1",
                               "ads reward", 120},
                          Case{"the bulb over a video's hint", video, "click help1", 200},
                          Case{"the video twice", video, "click helpButton", 200}}) {
        SCOPED_TRACE(c.name);
        GameSession s(kPack);
        s.run(std::string("set coins 200\nopen 1\nads init\n") + c.first);
        json st = s.state();
        ASSERT_TRUE(st["hinting"]);
        s.run(c.second);
        st = s.state();
        EXPECT_EQ(st["coins"], c.coinsAfter);
        EXPECT_EQ(s.settings()["coins"], c.coinsAfter);
        EXPECT_TRUE(st["hinting"]);
        EXPECT_FALSE(shows(st, "helpCanvas"));
        EXPECT_EQ(st["message"], kQuestion);
        s.run("click slot.0.1");
        EXPECT_FALSE(s.state()["hinting"]);
        s.run("click slot.0.2");
        EXPECT_EQ(s.state()["revealed"], json({"0.1:C"})) << "one letter for one hint";
    }
}

// "Not enough coins", then a rewarded hint: the old timer hides the question, the slots stay offered.
TEST(Hints, AHintAfterNotEnoughCoinsOutlivesTheMessageTimer) {
    GameSession s(kPack);
    s.run("open 1\nads init\nclick help1\nwait 2\nclick helpButton\nclick helpYes\nads reward");
    EXPECT_EQ(s.state()["message"], kQuestion);
    s.run("wait 3.1");
    EXPECT_FALSE(shows(s.state(), "message"));
    EXPECT_TRUE(s.state()["hinting"]);
    s.run("click slot.1.0");
    EXPECT_EQ(s.state()["revealed"], json({"1.0:C"}));

    // Many hints later, a slot still carries one pick listener.
    s.run("set coins 400\nopen 1\nclick help1\nclick slot.1.1\nclick help1\nclick slot.1.2\nclick help1\nclick slot.0.0");
    EXPECT_EQ(s.state()["revealed"], json({"0.0:A", "1.0:C", "1.1:A", "1.2:T"}));
    for (const char* name : {"slot.0.1", "slot.0.2"}) {
        const eng::GameObject* slot = s.game().runtime().scene().find(name);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->get<eng::Button>()->clickListenerCount(), 1u) << name;
    }
}

// Only a slot whose letter is hidden, in a row not found, is offered and takes the pick; a press
// anywhere else leaves the hint waiting, and the coins paid for it still buy a letter.
TEST(Hints, OnlyHiddenLettersAreOfferedAndTakeThePick) {
    for (const char* elsewhere : {"slot.0.1", "slot.1.0", "slot.1.2", "button1", "message"}) {
        SCOPED_TRACE(elsewhere);
        GameSession s(kPack);
        // Row 0's C is open and row 1 (CAT) is found before the hint is bought.
        s.run("set coins 160\nopen 1\nclick help1\nclick slot.0.1\ntrace CAT\nwait 1\nclick help1");
        eng::Scene& scene = s.game().runtime().scene();
        const auto offered = [&scene](const char* name) {
            const eng::GameObject* slot = scene.find(name);
            return slot->get<eng::Button>()->enabled() && slot->get<eng::Animator>()->getBool("help");
        };
        for (const char* name : {"slot.0.1", "slot.1.0", "slot.1.1", "slot.1.2"}) EXPECT_FALSE(offered(name)) << name;
        for (const char* name : {"slot.0.0", "slot.0.2"}) EXPECT_TRUE(offered(name)) << name;

        s.run(std::string("click ") + elsewhere + "\nframes 1");
        json st = s.state();
        EXPECT_TRUE(st["hinting"]);
        EXPECT_EQ(st["revealed"], json({"0.1:C"}));
        EXPECT_EQ(st["coins"], 3);  // 160 - 2 × 80 + CAT
        EXPECT_TRUE(offered("slot.0.0"));
        EXPECT_TRUE(offered("slot.0.2"));
    }
}

// A word found by tracing while a hint waits is no longer offered: its tiles show every letter.
TEST(Hints, AWordFoundWhileAHintWaitsIsNoLongerOffered) {
    GameSession s(kPack);
    s.run("set coins 80\nopen 1\nclick help1\ntrace CAT\nwait 1\nclick slot.1.1\nkey Escape");
    json st = s.state();
    EXPECT_EQ(st["rows"], json({"Untagged", "1"}));
    EXPECT_TRUE(st["hinting"]);
    EXPECT_EQ(st["revealed"], json::array());
    s.run("click slot.0.2");
    EXPECT_EQ(s.state()["revealed"], json({"0.2:T"}));
}

// A hint that could open nothing is not sold: with every word found (the won level's card is over
// the bulb, so it is pressed here as its binding would), or every hidden letter already open.
TEST(Hints, WithNoLetterLeftToOpenAHintCostsNothing) {
    struct Case {
        const char* name;
        const char* pack;
        const char* play;
    };
    for (const Case& c : {Case{"every word found", kPack, "trace ACT\ntrace CAT\nwait 1\nopen 0\nopen 1"},
                          Case{"every letter open", "ABC: AB\n", "click help1\nclick slot.0.0\nclick help1\nclick slot.0.1"}}) {
        SCOPED_TRACE(c.name);
        GameSession s(c.pack);
        s.run(std::string("set coins 200\nopen 1\nads init\n") + c.play);
        LettersBoard& board = *LettersBoard::in(s.game().runtime().scene());
        const json before = s.state();
        board.help1();
        board.helpButton();
        board.help();
        s.run("frames 1");
        const json st = s.state();
        EXPECT_EQ(st["coins"], before["coins"]);
        EXPECT_EQ(s.settings()["coins"], before["coins"]);
        EXPECT_FALSE(st["hinting"]);
        EXPECT_FALSE(shows(st, "helpCanvas"));
        EXPECT_FALSE(shows(st, "message"));
    }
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

namespace {

std::string fileText(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = fileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// What is paid for stays: letters opened, and a hint still waiting for its pick, are there when the
// level is opened again, however it was left. Nothing is charged twice and nothing comes back.
TEST(HintsKept, OpenedLettersAndAWaitingHintOutliveTheLevel) {
    for (const char* leave : {"click Home\nframes 2", "click Back\nframes 2", "restart"}) {
        SCOPED_TRACE(leave);
        GameSession s(kPack);
        s.run("set coins 200\nopen 1\nclick help1\nclick slot.0.1\nclick help1\nframes 1");
        EXPECT_EQ(fileText(s.dataDir() / "hints1.txt"), "waiting bought\nACT 1\n");
        if (leave == std::string("restart"))
            s.reopen();
        else
            s.run(leave);
        s.run("open 1");
        json st = s.state();
        EXPECT_EQ(st["revealed"], json({"0.1:C"}));
        EXPECT_TRUE(st["hinting"]);
        EXPECT_EQ(st["message"], kQuestion);
        EXPECT_EQ(st["coins"], 40);
        s.run("click slot.0.1\nclick slot.1.0");  // the open letter takes no pick
        s.reopen();
        s.run("open 1");
        st = s.state();
        EXPECT_EQ(st["revealed"], json({"0.1:C", "1.0:C"}));
        EXPECT_FALSE(st["hinting"]);
        EXPECT_EQ(st["coins"], 40);
    }
}

// A letter is kept until its word is found (its tiles show it then) or the won level is left.
TEST(HintsKept, AnOpenedLetterGoesWithItsWordOrTheWonLevel) {
    GameSession s(kPack);
    s.run("set coins 200\nopen 1\nclick help1\nclick slot.0.1\nclick help1\nclick slot.1.0\ntrace ACT\nwait 1");
    EXPECT_EQ(s.state()["revealed"], json({"1.0:C"}));
    s.reopen();
    s.run("open 1");
    EXPECT_EQ(s.state()["revealed"], json({"1.0:C"}));
    s.run("trace CAT");
    s.waitForWinCard();
    s.run("click NextButton\nframes 2");
    EXPECT_EQ(fileText(s.dataDir() / "hints1.txt"), "");
    s.run("open 1");
    EXPECT_EQ(s.state()["revealed"], json::array());
    EXPECT_FALSE(std::filesystem::exists(s.dataDir() / "hints2.txt")) << "a level never hinted has no file";
}

// The level won while a hint waits leaves it nothing to open: a bought hint gives its 80 coins back,
// a video's hint ends.
TEST(HintsKept, AHintLeftWithNothingToOpenCostsNothing) {
    for (const char* hint : {"click help1", "ads init\nclick helpButton\nclick helpYes\nads reward"}) {
        SCOPED_TRACE(hint);
        GameSession s(kPack);
        s.run(std::string("set coins 200\nopen 1\n") + hint);
        ASSERT_TRUE(s.state()["hinting"]);
        s.run("trace ACT\ntrace CAT\nframes 1");
        const json st = s.state();
        EXPECT_FALSE(st["hinting"]);
        EXPECT_FALSE(shows(st, "message"));
        EXPECT_EQ(st["coins"], 206);
        EXPECT_EQ(s.settings()["coins"], 206);
        EXPECT_EQ(fileText(s.dataDir() / "hints1.txt"), "");
    }
}

// The last word's saves are separate files: a kill between them can leave the hints file still
// waiting beside a won level. Opened again, the level has nothing to open: a bought hint gives its
// coins back once, a video's hint ends, and the file forgets it.
// Twenty words make slots far smaller than a finger: a press on a row opens it enlarged, one of its
// letters there takes the pick, a press beside it puts it away with the hint still waiting, and a
// letter opened already shows on its enlarged place and takes nothing.
TEST(Hints, SmallSlotsTakeThePickInTwoStepsThroughTheEnlargedRow) {
    GameSession s("AELCRL: ACE ALE ALL ARC ARE CAR EAR ERA ACRE CALL CARE CELL EARL LACE RACE REAL CLEAR CALLER CELLAR RECALL\n");
    s.run("set coins 160\nopen 1\nwait 1\nclick help1\nclick slot.4.1");  // ARE's R
    json st = s.state();
    EXPECT_TRUE(shows(st, "pickRow"));
    EXPECT_EQ(st["revealed"], json::array());
    const eng::Scene& scene = s.game().runtime().scene();
    for (const char* name : {"pick.0", "pick.1", "pick.2"}) {
        const std::optional<eng::HitArea> area = eng::hitArea(*scene.find(name));
        EXPECT_GE(area->size().x, touchtargets::kMinUnits) << name;
        EXPECT_GE(area->size().y, touchtargets::kMinUnits) << name;
    }
    EXPECT_EQ(scene.find("pick.3"), nullptr) << "a three-letter row has three";

    s.run("pointer down 270 900\npointer up 270 900\nframes 1");  // beside the row
    st = s.state();
    EXPECT_FALSE(shows(st, "pickRow"));
    EXPECT_TRUE(st["hinting"]);
    EXPECT_EQ(st["revealed"], json::array());

    s.run("click slot.4.0\nkey Escape");  // as a press beside it
    st = s.state();
    EXPECT_FALSE(shows(st, "pickRow"));
    EXPECT_TRUE(st["hinting"]);
    EXPECT_EQ(st["scene"], 1) << "Escape went no further";

    s.run("click slot.4.0\nclick pick.1");
    st = s.state();
    EXPECT_EQ(st["revealed"], json({"4.1:R"}));
    EXPECT_FALSE(st["hinting"]);
    EXPECT_FALSE(shows(st, "pickRow"));

    s.run("click help1\nclick slot.4.2");
    EXPECT_TRUE(s.state()["hinting"]);
    eng::GameObject* open = scene.find("pick.1");
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->get<eng::Button>()->enabled()) << "R is open already";
    s.run("click pick.2");
    EXPECT_EQ(s.state()["revealed"], json({"4.1:R", "4.2:E"}));
}

TEST(HintsKept, AWaitingHintKeptBesideAWonLevelEndsAsItWouldHave) {
    struct Case {
        const char* kept;
        int coins;  // from 200, with ACT and CAT found
    };
    for (const Case& c : {Case{"waiting bought\n", 286}, Case{"waiting video\n", 206}}) {
        SCOPED_TRACE(c.kept);
        GameSession s(kPack);
        s.run("set coins 200\nopen 1\ntrace ACT\ntrace CAT\nframes 1\nopen 0");
        std::ofstream(s.dataDir() / "hints1.txt") << c.kept;
        s.reopen();
        for (const char* visit : {"first", "second"}) {
            SCOPED_TRACE(visit);
            s.run("open 1\nframes 1");
            const json st = s.state();
            EXPECT_FALSE(st["hinting"]);
            EXPECT_FALSE(shows(st, "message"));
            EXPECT_EQ(st["coins"], c.coins);
            EXPECT_EQ(s.settings()["coins"], c.coins);
            EXPECT_EQ(fileText(s.dataDir() / "hints1.txt"), "");
            s.run("open 0");
        }
    }
}

// A kept letter follows its word to the word's row; a word the level no longer hides, or lines the
// game never writes, drop out, the lines with one log line.
TEST(HintsKept, OnlyLettersOfWordsStillHiddenShow) {
    GameSession s(kPack);
    std::ofstream(s.dataDir() / "hints1.txt") << "DOG 0\nCAT 2\nACT 3\njunk\n";
    const std::vector<std::string> log = s.logLines("open 1\nframes 1");
    EXPECT_EQ(s.state()["revealed"], json({"1.2:T"}));
    EXPECT_EQ(fileText(s.dataDir() / "hints1.txt"), "CAT 2\n");
    int mentions = 0;
    for (const std::string& line : log) mentions += line.find("hints1.txt") != std::string::npos ? 1 : 0;
    EXPECT_EQ(mentions, 1);
}

TEST(HintFile, ReadsWhatItWritesAndNamesEveryOtherLine) {
    using hintfile::Waiting;
    struct Case {
        const char* text;
        hintfile::Hints hints;
        std::size_t faults;
    };
    const Case cases[] = {
        {"", {}, 0},
        {"waiting bought\nCAT 2\n", {{{"CAT", 2}}, Waiting::bought}, 0},
        {"waiting video\r\nACT 0\r\nSEVENTEENLETTERSX 16", {{{"ACT", 0}, {"SEVENTEENLETTERSX", 16}}, Waiting::video}, 0},
        {"cat 1\nCAT 3\nCAT 01\nCAT\n 1\nCAT -1\nCAT 1 \nC4T 1\nwaiting later\n", {}, 9},
        {"waiting video\nwaiting bought\nCAT 1\nCAT 1\n", {{{"CAT", 1}}, Waiting::video}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const hintfile::Decoded decoded = hintfile::decode(c.text);
        EXPECT_EQ(decoded.hints, c.hints);
        EXPECT_EQ(decoded.faults.size(), c.faults);
        EXPECT_EQ(hintfile::decode(hintfile::encode(decoded.hints)).hints, decoded.hints);
    }
}

}  // namespace
