// Level 1's tracing hand and the tips about the bulb, the video and the shuffle button, played through
// the headless runner as a new player meets them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Scripts/ProgressFile.h"
#include "Scripts/TipCard.h"
#include "Scripts/TipCoach.h"
#include "Scripts/TutorialHand.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"

namespace {

using nlohmann::json;

// ACT, the first word, is traced A, C, T on a wheel that shows C, A, T.
const char* kPack = "CAT: ACT CAT\nDOG: DOG GOD\n";

bool shows(const json& st, const std::string& name) {
    for (const auto& shown : st["shown"])
        if (shown == name) return true;
    return false;
}

// Tips wait hidden, where the scene's find (active objects only) does not look.
eng::GameObject* anyNamed(GameSession& s, const std::string& name) {
    eng::GameObject* found = nullptr;
    s.game().runtime().scene().forEach([&](eng::GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

TutorialHand& lessonOf(GameSession& s) {
    eng::GameObject* root = anyNamed(s, "tutorialHand");
    EXPECT_NE(root, nullptr);
    return *root->get<TutorialHand>();
}

// The wheel letter nearest the hand's fingertip, and how much of the hand shows.
struct HandAt {
    std::string letter;
    float alpha = 0.0f;
};
HandAt handAt(GameSession& s) {
    TutorialHand& lesson = lessonOf(s);
    const eng::Vec3 tip = lesson.hand->position() + eng::Vec3{lesson.fingertip.x, lesson.fingertip.y, 0.0f};
    HandAt at;
    at.alpha = lesson.hand->get<eng::Image>()->tint.a;
    float best = 1e9f;
    for (int i = 1; i <= 3; ++i) {
        const eng::GameObject* b = s.game().runtime().scene().find("button" + std::to_string(i));
        const eng::Vec3 d = b->position() - tip;
        if (const float dist = std::hypot(d.x, d.y); dist < best) {
            best = dist;
            at.letter = b->getInChildren<eng::Text>()->text;
        }
    }
    return at;
}

// The letters the shown hand passes over, each run of frames near one letter written once.
std::string lettersPassed(GameSession& s, float seconds) {
    std::string passed;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        s.run("frames 1");
        const HandAt at = handAt(s);
        if (at.alpha < 0.5f) {
            if (!passed.empty() && passed.back() != '|') passed += '|';  // between two rounds
            continue;
        }
        if (passed.empty() || passed.back() != at.letter[0]) passed += at.letter;
    }
    return passed;
}

TEST(TutorialHand, TracesTheFirstWordRoundAfterRoundUntilAWordIsFoundAndNeverAgain) {
    GameSession s(kPack);
    s.run("open 1");
    json st = s.state();
    EXPECT_TRUE(shows(st, "tutorialHand"));
    EXPECT_EQ(lettersPassed(s, 6.5f).substr(0, 8), "ACT|ACT|") << "A to C to T, again and again";
    EXPECT_EQ(anyNamed(s, "tutorialText")->get<eng::Text>()->text, "Join the letters to make a word");
    // Shuffled, the letters stand elsewhere: the hand follows them.
    const eng::Vec3 before = s.game().runtime().scene().find("button1")->position();
    s.run("click mixButtons\nwait 1");
    ASSERT_NE(s.game().runtime().scene().find("button1")->position(), before) << "the seed's shuffle moves nothing";
    EXPECT_NE(lettersPassed(s, 6.5f).find("|ACT|"), std::string::npos);

    s.run("trace CAT");  // any word of the level ends the lesson, not only the one it shows
    st = s.state();
    EXPECT_FALSE(shows(st, "tutorialHand"));
    EXPECT_FALSE(anyNamed(s, "handTrail")->activeInHierarchy());
    EXPECT_EQ(s.settings()["tutorialDone"], 1);
    s.run("wait 4");
    EXPECT_FALSE(shows(s.state(), "tutorialHand"));

    // Stored: even with the level's progress gone, a restart does not teach again.
    s.game().runtime().flushSaves();
    std::filesystem::remove(s.progressFile(1));
    s.reopen();
    s.run("open 1");
    EXPECT_FALSE(shows(s.state(), "tutorialHand"));
}

// Whoever traced a bonus word has learnt to trace.
TEST(TutorialHand, ABonusWordEndsTheLessonToo) {
    GameSession s(kPack);
    std::ofstream(s.packDir() / "bonus-words.txt") << "# test list\ntac\n";
    s.run("open 1\ntrace TAC");
    ASSERT_EQ(s.state()["bonus"], json({"TAC"}));
    EXPECT_FALSE(shows(s.state(), "tutorialHand"));
    EXPECT_EQ(s.settings()["tutorialDone"], 1);
}

TEST(TutorialHand, FadesWhileAFingerIsDownAndComesBackWhenItLifts) {
    GameSession s(kPack);
    s.run("open 1\nwait 1");
    ASSERT_GT(handAt(s).alpha, 0.9f);
    s.run("press button2\nwait 0.5");
    EXPECT_LE(handAt(s).alpha, TutorialHand::kFingerDownAlpha + 1e-3f);
    EXPECT_LE(anyNamed(s, "tutorialText")->get<eng::Text>()->color.a, TutorialHand::kFingerDownAlpha + 1e-3f);
    EXPECT_TRUE(shows(s.state(), "tutorialHand")) << "faded, the lesson goes on";
    s.run("release\nwait 0.5");  // one letter is no word: the lesson goes on
    EXPECT_GT(anyNamed(s, "tutorialText")->get<eng::Text>()->color.a, 0.99f);
    EXPECT_TRUE(shows(s.state(), "tutorialHand"));
}

// With reduced motion the hand stands on one letter after another and nothing moves between steps,
// so the level sleeps until the next step.
TEST(TutorialHand, WithReducedMotionStepsFromLetterToLetter) {
    GameSession s(kPack);
    s.run("open 1");
    lessonOf(s).reduceMotion = true;
    s.run("wait 3.5");  // the smooth round that was running ends; the next is in steps
    eng::Runtime& rt = s.game().runtime();
    std::string passed;
    for (int wake = 0; wake < 8; ++wake) {
        const double wait = rt.secondsUntilNextFrame();
        ASSERT_GT(wait, 0.1) << "asleep between steps, wake " << wake;
        s.game().step(static_cast<float>(wait));
        const HandAt at = handAt(s);
        if (at.alpha > 0.99f) passed += at.letter;
        EXPECT_TRUE(at.alpha == 0.0f || at.alpha > 0.99f) << "shown or hidden at once";
    }
    EXPECT_NE(passed.find("ACT"), std::string::npos) << passed;
}

// A player who has been on level 1 before, or is past it, never sees the hand; nor does any other level.
TEST(TutorialHand, IsOnlyForANewPlayerOnLevelOne) {
    struct Case {
        const char* name;
        const char* setup;
        int level;
        bool leftFile;
    };
    for (const Case& c : {Case{"a new player", "", 1, false}, Case{"lesson done", "set tutorialDone 1\n", 1, false},
                          Case{"whichLevel above 1", "set whichLevel 2\n", 1, false},
                          Case{"level 1 left through its Continue", "", 1, true}, Case{"level 2", "", 2, false}}) {
        SCOPED_TRACE(c.name);
        GameSession s(kPack);
        if (c.leftFile) {
            // The record Continue leaves: no flag set, and no tutorialDone.
            const std::vector<std::uint8_t> bytes = progress::encode("Letters3", {std::vector<bool>(10, false), 0});
            std::ofstream(s.progressFile(1), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        s.run(std::string(c.setup) + "open " + std::to_string(c.level) + "\nwait 1");
        EXPECT_EQ(shows(s.state(), "tutorialHand"), c.level == 1 && !c.leftFile && c.setup[0] == '\0');
    }
}

// Each tip: hidden until it falls due, shown once and stored, gone at the first press, which does
// nothing else, and never shown again after a restart.
TEST(Tips, EachShowsOnceWhenItsButtonMattersAndATapOnlyTakesItAway) {
    struct Case {
        const char* key;
        const char* setup;      // before the level opens
        const char* inLevel;    // once it is open
        float dueSec;           // after the level opened
        const char* tap;        // the press that takes it away
        int coins;
    };
    const Case cases[] = {
        {"tipBulb", "set coins 80\n", "", TipCoach::kCalmSec, "click help1", 80},
        {"tipVideo", "", "ads init\n", TipCoach::kCalmSec, "key Escape", 0},
        {"tipShuffle", "", "", TipCoach::kStuckSec, "press button1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        GameSession s(kPack);
        const std::string opening = std::string("set tutorialDone 1\n") + c.setup + "open 1\n" + c.inLevel;
        s.run(opening + "wait " + std::to_string(c.dueSec - 0.2f));
        EXPECT_FALSE(shows(s.state(), c.key)) << "not yet";
        s.run("wait 0.4");
        json st = s.state();
        EXPECT_TRUE(shows(st, c.key));
        EXPECT_EQ(st["shown"].size(), 1u) << st["shown"].dump();
        EXPECT_EQ(s.settings()[c.key], 1);
        const std::string order = st["letters"];

        s.run(c.tap);
        st = s.state();
        EXPECT_FALSE(shows(st, c.key));
        EXPECT_EQ(st["shown"], json::array()) << "no message, no hint offer";
        EXPECT_EQ(st["scene"], 1) << "Escape went no further";
        EXPECT_EQ(st["coins"], c.coins) << "no letter bought";
        EXPECT_EQ(st["strip"], "") << "no trace began";
        EXPECT_EQ(st["trackPoints"], 0);
        s.run("release\nwait 1");
        EXPECT_EQ(s.state()["letters"], order) << "no shuffle";

        s.reopen();
        s.run(opening + "wait " + std::to_string(c.dueSec + 3.0f));
        EXPECT_FALSE(shows(s.state(), c.key)) << "once for good";
    }
}

// Tips never land in the middle of play: not while the lesson's hand shows, and only after a quiet
// moment with no finger down.
TEST(Tips, WaitForTheLessonToEndAndForAQuietMoment) {
    GameSession s(kPack);
    s.run("set coins 80\nopen 1\nwait 5");
    EXPECT_FALSE(shows(s.state(), "tipBulb")) << "the hand is teaching";
    s.run("trace ACT\nwait 1.5\npress button1\nwait 1\nrelease\nwait 1.8");
    EXPECT_FALSE(shows(s.state(), "tipBulb")) << "the finger was down a moment ago";
    s.run("wait 0.4");
    EXPECT_TRUE(shows(s.state(), "tipBulb"));
}

// --- where the tips sit ---

struct Rect {
    float left, top, right, bottom;
    bool overlaps(const Rect& o) const { return right > o.left && left < o.right && bottom > o.top && top < o.bottom; }
};
Rect rectOf(const eng::GameObject& o) {
    const eng::Vec3 p = o.position();
    const eng::Vec2 size = o.get<eng::RectSize>()->size;
    return {p.x - size.x / 2, p.y - size.y / 2, p.x + size.x / 2, p.y + size.y / 2};
}
bool overlapsCircle(const Rect& r, eng::Vec3 center, float radius) {
    const float x = std::clamp(center.x, r.left, r.right), y = std::clamp(center.y, r.top, r.bottom);
    return std::hypot(x - center.x, y - center.y) < radius;
}

// The shipped level of each wheel size with the most words: the fullest rows there are.
std::string fullestLevels() {
    std::array<std::string, 8> best;
    std::array<std::size_t, 8> most{};
    std::ifstream in(std::filesystem::path(QUILLORN_SOURCE_DIR) / "content/levels.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t colon = line.find(':');
        std::istringstream rest(line.substr(colon + 1));
        std::size_t count = 0;
        for (std::string w; rest >> w;) ++count;
        if (colon < best.size() && count > most[colon]) {
            most[colon] = count;
            best[colon] = line;
        }
    }
    std::string pack;
    for (std::size_t letters = 3; letters <= 7; ++letters) pack += best[letters] + "\n";
    return pack;
}

// No tip card or arrow covers a word row's slot, a wheel letter or the wheel's disc, on the fullest
// level of each wheel size; each arrow ends just above its button, and each card is inside the screen.
// Nor does the lesson's line of text on level 1.
TEST(Tips, CoverNeitherTheRowsNorTheWheel) {
    GameSession s(fullestLevels());
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("wheel of " + std::to_string(level + 2));
        s.run("open " + std::to_string(level));
        std::vector<Rect> kept;
        eng::GameObject* disc = nullptr;
        s.game().runtime().scene().forEach([&](eng::GameObject& o) {
            if (o.name().rfind("slot.", 0) == 0 || (o.name().rfind("button", 0) == 0 && o.get<eng::Button>())) kept.push_back(rectOf(o));
            if (o.name() == "wheelDisc") disc = &o;
        });
        ASSERT_NE(disc, nullptr);
        const float discRadius = disc->get<eng::RectSize>()->size.x / 2;
        const auto apart = [&](const eng::GameObject& o) {
            const Rect r = rectOf(o);
            for (const Rect& k : kept) EXPECT_FALSE(r.overlaps(k)) << o.name() << " over " << k.left << ", " << k.top;
            EXPECT_FALSE(overlapsCircle(r, disc->position(), discRadius)) << o.name() << " over the wheel";
        };
        if (level == 1) apart(*anyNamed(s, "tutorialText"));
        for (const char* key : {"tipBulb", "tipShuffle", "tipVideo"}) {
            SCOPED_TRACE(key);
            TipCard& tip = *anyNamed(s, key)->get<TipCard>();
            tip.show(true);
            s.run("frames 1");
            apart(*tip.card);
            apart(*tip.arrow);
            const Rect card = rectOf(*tip.card), arrow = rectOf(*tip.arrow), button = rectOf(tip.target->gameObject());
            EXPECT_GE(card.left, 0.0f);
            EXPECT_LE(card.right, 1080.0f);
            EXPECT_NEAR(arrow.top, card.bottom, 0.01f) << "the arrow leaves from the card";
            EXPECT_NEAR(arrow.bottom, button.top - TipCard::kArrowGap, 0.01f) << "and ends at the button";
            EXPECT_NEAR((arrow.left + arrow.right) / 2, (button.left + button.right) / 2, 0.01f);
            tip.dismiss();
        }
    }
}

}  // namespace
