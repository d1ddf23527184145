// The win card: what the level earned, its burst of stars, and its two ways on.
#include <gtest/gtest.h>

#include <optional>

#include "GameSession.h"
#include "Scripts/inCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"

namespace {

using nlohmann::json;

std::string text(GameSession& s, const char* name) {
    const eng::GameObject* o = s.game().runtime().scene().find(name);
    const eng::Text* label = o ? o->getInChildren<eng::Text>(true) : nullptr;
    return label ? label->text : "(none)";
}

// Any object of the scene, shown or not.
eng::GameObject* anyNamed(eng::Scene& scene, std::string_view name) {
    eng::GameObject* found = nullptr;
    scene.forEach([&](eng::GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

void winWith(GameSession& s, const std::vector<std::string>& words) {
    for (const std::string& w : words) s.run("trace " + w + "\nwait 1");
    s.waitForWinCard();
}

// nextLevel leaves the won level through Continue's steps (the win stored, its progress and hints
// cleared, the interstitial of a four-letter level); only the scene it opens differs. After the last
// level, there is none to open: it goes to the menu.
TEST(WinCard, NextLevelLeavesAsContinueDoesAndOpensTheNextLevel) {
    const char* pack = "ABCD: AB\nEFGH: EF\nIJKL: IJ\n";
    struct Case {
        const char* name;
        int level;
        std::optional<int> stored;
        int whichLevelAfter;
        int nextScene;
    };
    for (const Case& c : {Case{"newest level", 1, std::nullopt, 2, 2}, Case{"replayed level", 1, 3, 3, 2},
                          Case{"last level", 3, 3, 4, 0}}) {
        SCOPED_TRACE(c.name);
        std::vector<json> after;
        for (const char* button : {"NextButton", "nextLevel"}) {
            SCOPED_TRACE(button);
            GameSession s(pack);
            s.run("ads init\nset coins 100");
            if (c.stored) s.run("set whichLevel " + std::to_string(*c.stored));
            s.run("open " + std::to_string(c.level));
            const std::string word = s.state()["words"][0];
            s.run("click help1\nclick slot.0.0\nframes 1");  // an opened letter, then the win
            const int interstitialsBefore = s.state()["ads"]["interstitials"];
            winWith(s, {word});
            EXPECT_EQ(text(s, "nextLevel"), c.nextScene ? "Next level" : "Finish");
            s.run(std::string("click ") + button);
            const int interstitials = s.state()["ads"]["interstitials"].get<int>() - interstitialsBefore;
            s.run("frames 2");
            const json st = s.state();
            EXPECT_EQ(st["scene"], std::string(button) == "NextButton" ? 0 : c.nextScene);
            const std::filesystem::path hints = s.dataDir() / ("hints" + std::to_string(c.level) + ".txt");
            after.push_back({{"whichLevel", s.settings()["whichLevel"]},
                             {"progress", fileBytes(s.progressFile(c.level))},
                             {"hints", fileBytes(hints)},
                             {"interstitials", interstitials}});
        }
        // The next four-letter level asks for its own interstitial as it opens, as it would from the menu.
        EXPECT_EQ(after[0]["interstitials"], 1);
        EXPECT_EQ(after[1]["interstitials"], c.nextScene ? 2 : 1);
        after[1]["interstitials"] = after[0]["interstitials"];
        EXPECT_EQ(after[0], after[1]);
        EXPECT_EQ(after[1]["whichLevel"], c.whichLevelAfter);
        EXPECT_EQ(after[1]["hints"], json::array());
    }
}

// The card counts what the level paid: each hidden word its length, each bonus word its coin, on
// this visit or an earlier one.
TEST(WinCard, ShowsTheCoinsAndWordsTheLevelEarned) {
    struct Case {
        const char* name;
        const char* before;  // played first, then the game is restarted
        std::vector<std::string> words;
        const char* coins;
        const char* found;
    };
    for (const Case& c : {Case{"hidden words", "", {"AS", "AT", "SAT"}, "7 coins earned", "3 words found"},
                          Case{"a bonus word", "", {"TA", "AS", "AT", "SAT"}, "8 coins earned", "4 words found"},
                          Case{"words of an earlier visit", "trace AS\ntrace TA\nwait 1", {"AT", "SAT"}, "8 coins earned",
                               "4 words found"}}) {
        SCOPED_TRACE(c.name);
        GameSession s("TAS: AS AT SAT\n");
        std::ofstream(s.packDir() / "bonus-words.txt") << "ta\ntas\n";
        if (*c.before) {
            s.run(std::string("open 1\n") + c.before);
            s.reopen();
        }
        s.run("open 1");
        winWith(s, c.words);
        EXPECT_EQ(text(s, "winCoins"), c.coins);
        EXPECT_EQ(text(s, "winWords"), c.found);
    }
}

// A few stars burst from the badge as the card comes in, fly out and are gone in under a second; the
// frame loop sleeps again after. One switch turns the burst off. A card shown again on a later visit
// comes in still.
TEST(WinCard, StarsBurstOnceAsTheCardComesInUnlessSwitchedOff) {
    for (const bool burst : {true, false}) {
        SCOPED_TRACE(burst);
        GameSession s("CAT: ACT CAT\n");
        s.run("open 1");
        eng::Scene& scene = s.game().runtime().scene();
        inCanvas& card = *anyNamed(scene, "winCanvas")->get<inCanvas>();
        card.starBurst = burst;
        s.run("trace ACT\nwait 1\ntrace CAT");
        const eng::GameObject* star = anyNamed(scene, "burst1");
        ASSERT_NE(star, nullptr);
        const eng::Vec3 badge = anyNamed(scene, "star")->position();
        int framesShown = 0;
        float farthest = 0.0f;
        for (int frame = 0; frame < 180; ++frame) {
            s.run("frames 1");
            if (!star->activeInHierarchy()) continue;
            ++framesShown;
            farthest = std::max(farthest, std::abs(star->position().x - badge.x) + std::abs(star->position().y - badge.y));
        }
        EXPECT_FALSE(card.bursting());
        EXPECT_FALSE(star->activeInHierarchy());
        if (burst) {
            EXPECT_GT(framesShown, 10);
            EXPECT_LE(framesShown, static_cast<int>(inCanvas::kBurstSec * 60) + 1);
            EXPECT_GT(farthest, inCanvas::kBurstReach / 2);
        } else {
            EXPECT_EQ(framesShown, 0);
        }
        s.run("wait 2");
        const double wait = s.game().runtime().secondsUntilNextFrame();
        EXPECT_TRUE(wait < 0.0 || wait > 1.0) << "the card rests once it is in: " << wait;
    }
    GameSession s("CAT: ACT CAT\n");
    s.run("open 1\ntrace ACT\ntrace CAT\nwait 3\nopen 0\nopen 1");
    s.waitForWinCard();
    s.run("wait 1");
    EXPECT_FALSE(anyNamed(s.game().runtime().scene(), "winCanvas")->get<inCanvas>()->bursting());
    EXPECT_FALSE(anyNamed(s.game().runtime().scene(), "burst1")->activeInHierarchy());
}

// The coins badge over a new word's row reads "+N" and is never cut by the screen's edge, in one
// column or in two, for the longest row of a seven-letter wheel.
TEST(WinCard, TheWordBadgeReadsPlusAndStaysOnScreen) {
    // Two-letter words of the wheel, in the pack's order, then its seven letters backwards.
    const auto pack = [](std::size_t pairs, const char* seven) {
        std::string line = "ABCDEFG:";
        std::size_t made = 0;
        for (char a = 'A'; a <= 'G'; ++a)
            for (char b = static_cast<char>(a + 1); b <= 'G' && made < pairs; ++b, ++made) line += std::string(" ") + a + b;
        return line + " " + seven + "\n";
    };
    for (const std::string& pack : {pack(2, "GFEDCBA"), pack(9, "GFEDCBA"), pack(19, "GFEDCBA")}) {
        SCOPED_TRACE(pack);
        GameSession s(pack);
        s.run("open 1");
        s.run("trace GFEDCBA");
        const json st = s.state();
        EXPECT_EQ(st["stars"], "+7");
        const eng::GameObject& badge = *s.game().runtime().scene().find("stars");
        const float half = badge.get<eng::RectSize>()->size.x / 2;
        EXPECT_GE(badge.position().x - half, 0.0f);
        EXPECT_LE(badge.position().x + half, 1080.0f);
    }
}

}  // namespace
