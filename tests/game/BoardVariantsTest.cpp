/*
 * Plays whole headless games on wheels of 3 to 7 letters and checks what differs between the board
 * controllers, from tile size and track to interstitials and the saved record. Each game is a
 * GameSession with a fresh data folder: the test feeds it script lines, then compares its JSON
 * state, its scene objects or its progress file with the expected values. No progress or ad count
 * carries over from one session to another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "GameSession.h"
#include "engine/io/ObjectStream.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/RectSize.h"

namespace {

using nlohmann::json;

// One level of each wheel size, in order: 3, 4, 5, 6 and 7 letters.
const char* kPack =
    "CAT: ACT CAT\n"
    "RATE: ATE EAT RATE\n"
    "STARE: ART RAT STAR STARE\n"
    "PLANET: ANT PAN PLANET\n"
    "RETAINS: ART STAIN RETAINS\n";

TEST(BoardVariants, EachMemberKeepsItsOwnValues) {
    struct Member {
        // Counts from 1, in the order of the lines in kPack.
        int level;
        const char* controller;
        // The board's fixed number of found flags, not the level's word count: level 1 has two
        // words but 10 flags.
        std::size_t flags;
        float tile;
        bool roundTrack;    // 100 corner and 10 cap vertices instead of a set width multiplier
        int interstitials;  // asked for when the level opens
        // Each has three letters, which is why the same count of 3 tiles holds for every wheel
        // size.
        const char* firstWord;
    };
    const Member members[] = {
        {1, "Letters3", 10, 158, false, 0, "CAT"}, {2, "Letters4", 10, 132, true, 1, "EAT"},
        {3, "Letters5", 15, 100, true, 1, "RAT"},  {4, "Letters6", 20, 100, true, 1, "PAN"},
        {5, "Letters7", 20, 100, true, 1, "ART"},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.controller);
        GameSession s(kPack);
        // The package is initialised before the level opens, because a request made earlier would
        // be dropped and not counted.
        s.run("ads init\nopen " + std::to_string(m.level));
        json st = s.state();
        EXPECT_EQ(st["controller"], m.controller);
        EXPECT_EQ(st["found"].size(), m.flags);
        EXPECT_EQ(st["ads"]["interstitials"], m.interstitials);
        EXPECT_EQ(st["ads"]["banner"], true);

        const eng::GameObject* controller = s.game().runtime().scene().find("LettersController");
        const eng::LineRenderer* track = controller->get<eng::LineRenderer>();
        if (m.roundTrack) {
            EXPECT_EQ(track->numCornerVertices, 100);
            EXPECT_EQ(track->numCapVertices, 10);
        } else {
            EXPECT_EQ(track->widthMultiplier, 1.0f);
        }

        s.run(std::string("trace ") + m.firstWord);
        int tiles = 0;
        s.game().runtime().scene().forEach([&](eng::GameObject& o) {
            // Tiles are recognised by name and direct parent; the parent is tested first because
            // an object may have none.
            if (o.name() == "newButton1" && o.parent() && o.parent()->name() == "mainCanvas") {
                ++tiles;
                EXPECT_EQ(o.get<eng::RectSize>()->size, (eng::Vec2{m.tile, m.tile}));
            }
        });
        EXPECT_EQ(tiles, 3);

        const std::vector<std::uint8_t> bytes = fileBytes(s.progressFile(m.level));
        const eng::nrbf::ReadResult read = eng::nrbf::read(bytes);
        ASSERT_TRUE(read.record) << read.error;
        EXPECT_EQ(read.record->className, std::string(m.controller) + "+PlayerData");
        // std::get throws if the record's first member is not a list of bools, so a changed save
        // layout fails here.
        const auto& flags = std::get<std::vector<bool>>(read.record->members[0].value);
        EXPECT_EQ(flags.size(), m.flags);
        // One word was traced, so exactly one flag may be set, whatever the length of the list.
        EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
    }
}

TEST(BoardVariants, FourLetterBoardsLogTheirScoreAndRowCountFirst) {
    GameSession s(kPack);
    s.run("open 2\ntrace EAT\nclick Home");
    const std::vector<std::string> log = s.logLines("open 2");
    // The 3 is the number of words in level 2. std::search accepts these four lines only side by
    // side and in this order, but other lines may come before or after them.
    const std::vector<std::string> expected = {"0", "3", s.progressFile(2).string(), "False"};
    auto at = std::search(log.begin(), log.end(), expected.begin(), expected.end());
    EXPECT_NE(at, log.end()) << ::testing::PrintToString(log);
}

TEST(BoardVariants, LeavingAWonLevelAsksForAnInterstitialFromFourLetters) {
    struct Case {
        int level;
        const char* words;
        int interstitials;  // on opening and on leaving
    };
    // Level 4 asks once on opening and once on leaving, which makes 2; level 1 asks at neither
    // point.
    const Case cases[] = {{1, "ACT CAT", 0}, {4, "ANT PAN PLANET", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameSession s(kPack);
        std::string script = "ads init\nopen " + std::to_string(c.level) + "\n";
        std::istringstream words(c.words);
        for (std::string w; words >> w;) script += "trace " + w + "\n";
        s.run(script);
        // Continue takes no press until the win card is in, so the click has to wait for it.
        s.waitForWinCard();
        s.run("click NextButton\nframes 2");
        const json st = s.state();
        EXPECT_EQ(st["scene"], 0);
        EXPECT_EQ(st["ads"]["interstitials"], c.interstitials);
    }
}

TEST(BoardVariants, NoAdsStopsInterstitialsButNotTheWayOut) {
    GameSession s(kPack);
    s.run("set NoAds 1\nads init\nopen 2\ntrace ATE\ntrace EAT\ntrace RATE");
    s.waitForWinCard();
    s.run("click NextButton\nframes 2");
    const json st = s.state();
    EXPECT_EQ(st["scene"], 0);
    // With ads allowed, opening level 2 would already have counted 1.
    EXPECT_EQ(st["ads"]["interstitials"], 0);
}

}  // namespace

namespace {

// The first shipped level whose wheel has `letters` letters and which holds `words` words.
std::string shippedLevel(std::size_t letters, std::size_t words) {
    std::ifstream in(std::filesystem::path(QUILLORN_SOURCE_DIR) / "content/levels.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // The letters start the line, so the colon's position is also their number: "CAT:" has it
        // at 3. Without a colon, find gives npos, which the + 1 wraps to 0 and which matches no
        // wheel size.
        const std::size_t colon = line.find(':');
        std::istringstream rest(line.substr(colon + 1));
        std::size_t count = 0;
        for (std::string w; rest >> w;) ++count;
        if (colon == letters && count == words) return line + "\n";
    }
    // Also reached when the file cannot be opened, so callers must check for an empty result.
    return {};
}

TEST(BoardVariants, TheLastFlagsOfAFullSevenLetterLevelAreSavedAndRestored) {
    const std::string level = shippedLevel(7, 20);
    ASSERT_FALSE(level.empty());
    GameSession s(level);
    s.run("open 1");
    const nlohmann::json words = s.state()["words"];
    std::string script;
    // Words are taken by their index in the state, so tracing 14 to 19 sets the last six of the
    // board's 20 flags.
    for (std::size_t i = 14; i < 20; ++i) script += "trace " + words[i].get<std::string>() + "\n";
    s.run(script + "wait 2\nclick Home\nopen 1");
    nlohmann::json st = s.state();
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(st["found"][i], i >= 14) << i;
    // A found row carries its word's index as text, such as "14".
    for (std::size_t i = 14; i < 20; ++i) EXPECT_EQ(st["rows"][i], std::to_string(i));
    const auto record = eng::nrbf::read(fileBytes(s.progressFile(1))).record;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->className, "Letters7+PlayerData");

    script.clear();
    for (std::size_t i = 0; i < 14; ++i) script += "trace " + words[i].get<std::string>() + "\n";
    s.run(script);
    st = s.state();
    EXPECT_EQ(st["shown"][0], "winCanvas");
    // The six restored words count along with the 14 traced now.
    EXPECT_EQ(st["score"], 20);
}

}  // namespace
