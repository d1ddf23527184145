#include <gtest/gtest.h>

#include "GameSession.h"

namespace {

const char* kPack = "CAT: ACT CAT\nTEN: NET TEN\n";

struct Outcome {
    int status;
    std::string out;
};
Outcome play(GameSession& s, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    const int status = quillorn::runScript(s.game(), in, out);
    return {status, out.str()};
}

TEST(Runner, StartsAtTheMenuAndPrintsState) {
    GameSession s(kPack);
    const Outcome o = play(s, "# a comment\n\n   \nframes 1\nstate\n");
    EXPECT_EQ(o.status, 0);
    // The menu logs its scroll fraction; the runner's own line follows.
    EXPECT_NE(o.out.find("\n> state {\"scene\":0,\"levels\":2,"), std::string::npos) << o.out;
}

TEST(Runner, ABadLineStopsTheRunAndNamesItsNumber) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nfly away\nstate\n", "> error: line 2: unknown command \"fly\""},
        {"press\n", "> error: line 1: missing name"},
        {"press nothingHere\n", "> error: line 1: no visible object named \"nothingHere\""},
        {"frames many\n", "> error: line 1: expected a frame count, got \"many\""},
        {"frames -3\n", "> error: line 1: a frame count must be between 0 and 216000 (an hour of play)"},
        {"frames 216001\n", "> error: line 1: a frame count must be between 0 and 216000 (an hour of play)"},
        {"wait 3600.1\n", "> error: line 1: a wait must be at most 3600 seconds (an hour of play)"},
        {"wait 1e300\n", "> error: line 1: a wait must be at most 3600 seconds (an hour of play)"},
        // What a bad line echoes has its control bytes escaped: it can never start a line of its own.
        {"fly\x1b[2J\n", "> error: line 1: unknown command \"fly\\x1b[2J\""},
        {"fly\x7f\n", "> error: line 1: unknown command \"fly\\x7f\""},
        {"press a\x01z\n", "> error: line 1: no visible object named \"a\\x01z\""},
        {"open 9\n", "> error: line 1: no scene 9 (the build has scenes 0 to 3)"},  // 3: the daily puzzle
        {"date 2027-02-29\n", "> error: line 1: no such date: \"2027-02-29\" (a day of a month, from year 1900)"},
        {"date 1899-12-31\n", "> error: line 1: no such date: \"1899-12-31\" (a day of a month, from year 1900)"},
        {"date 5/1/2027\n", "> error: line 1: expected a date as YYYY-MM-DD, got \"5/1/2027\""},
        {"date\n", "> error: line 1: expected a date, YYYY-MM-DD"},
        {"\n# skip\nwait soon\n", "> error: line 3: expected seconds, got \"soon\""},
        {"set coins lots\n", "> error: line 1: expected an integer value, got \"lots\""},
        {"set coins 9999999999\n", "> error: line 1: the value does not fit in 32 bits"},
        {"focus maybe\n", "> error: line 1: expected on or off"},
        {"ads launch\n", "> error: line 1: expected ads init, ads reward or ads fill on|off"},
        {"trace CAT\n", "> error: line 1: trace needs a level scene"},
        {"open 1\ntrace DOG\n", "> error: line 2: no unused wheel button shows \"D\""},
        {"open 1\ntrace CATT\n", "> error: line 2: no unused wheel button shows \"T\""},
        {"state extra\n", "> error: line 1: unexpected \"extra\""},
        {"key Tab\n", "> error: line 1: unknown key \"Tab\""},
        {"key\n", "> error: line 1: missing name"},
        {"pointer sideways 1 2\n", "> error: line 1: expected pointer down|move|up X Y"},
        {"pointer down 10\n", "> error: line 1: expected pointer down|move|up X Y"},
        {"pointer down ten 20\n", "> error: line 1: expected a coordinate, got \"ten\""},
        {"pointer down 541 20\n", "> error: line 1: the point 541 lies outside the 540 x 960 picture"},
        {"pointer move 20 -1\n", "> error: line 1: the point -1 lies outside the 540 x 960 picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        GameSession s(kPack);
        const Outcome o = play(s, c.script);
        EXPECT_NE(o.status, 0);
        EXPECT_NE(o.out.find(std::string(c.message) + "\n"), std::string::npos) << o.out;
        EXPECT_EQ(o.out.find("> state"), std::string::npos);  // nothing after the bad line runs
    }
}

TEST(Runner, AFrameBoundRefusesTheLineThatWouldPassIt) {
    GameSession s(kPack);
    std::istringstream in("frames 6\nwait 0.05\nstate\nframes 2\nstate\n");
    std::ostringstream out;
    EXPECT_EQ(quillorn::runScript(s.game(), in, out, 10), 1);
    EXPECT_NE(out.str().find("> state"), std::string::npos) << out.str();  // 6 + 3 frames fit
    EXPECT_NE(out.str().find("> error: line 4: the run would go past its 1 frames left\n"), std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("> state"), out.str().rfind("> state"));
}

TEST(Runner, SetAndSettingsRoundTripAnyInteger) {
    GameSession s(kPack);
    s.run("set whichLevel 2\nset small -2147483648\nset big 2147483647");
    nlohmann::json settings = s.settings();
    EXPECT_TRUE(settings.contains("wordLists"));  // the pack the saves follow, stored at the first start
    settings.erase("wordLists");
    EXPECT_EQ(settings, nlohmann::json({{"big", 2147483647},
                                            {"howMany", 1},
                                            {"small", -2147483648LL},
                                            {"whichLevel", 2}}));  // howMany: the menu started once
}

// Keys take the window keyboard's path: letters trace the wheel, Return checks the word, Escape
// presses the level's home button; a key the game does not use does nothing.
TEST(Runner, KeysPlayAsTheWindowKeyboardDoes) {
    GameSession s(kPack);
    s.run("open 1\nkey C\nkey A\nstate");
    EXPECT_EQ(s.state()["strip"], "CA");
    s.run("key T\nkey Return\nwait 2\nkey F11");
    const nlohmann::json st = s.state();
    EXPECT_EQ(st["found"][1], true) << st.dump();
    EXPECT_EQ(st["coins"], 3);
    s.run("key Escape");
    EXPECT_EQ(s.state()["scene"], 0);
}

// `pointer` takes points of the 540 x 960 picture: the consent card's Yes button sits at (165, 625)
// there, whatever the game's own screen size.
TEST(Runner, PointerPressesAtAPointOfThePicture) {
    GameSession s(kPack);
    EXPECT_EQ(s.state()["shown"], nlohmann::json({"GPDR"}));
    s.run("pointer down 165 625\npointer move 166 626\npointer up 166 626");
    EXPECT_EQ(s.state()["shown"], nlohmann::json::array());
    EXPECT_EQ(s.settings()["firstTime"], 1);
}

// The menu's "inView" names the level buttons wholly inside the list's window: with level 1 the
// highest open, the list stands near its top and eight full rows of five show under the title bar.
TEST(Runner, InViewNamesTheButtonsWhollyInsideTheList) {
    std::ifstream in(std::filesystem::path(QUILLORN_SOURCE_DIR) / "content/levels.txt");
    std::stringstream pack;
    pack << in.rdbuf();
    GameSession s(pack.str());
    s.run("set whichLevel 1\nopen 0");
    nlohmann::json expected = nlohmann::json::array();
    for (int level = 1; level <= 40; ++level) expected.push_back(level);
    EXPECT_EQ(s.state()["inView"], expected);
}

// Every shipped level opens with the controller for its wheel, can be won by tracing its words, and
// leaving it through the win screen opens the next one.
// The whole pack, played word by word, in shards that run side by side: each shard opens the menu
// at its first level, as a player who has won every level before it, and plays on in order to the
// first level of the next shard. Twenty levels a shard: the late levels, with up to twenty words,
// take a few seconds each shard under the sanitizers.
constexpr int kPackShards = 50;

class ShippedPack : public ::testing::TestWithParam<int> {};

TEST_P(ShippedPack, EveryLevelCanBePlayedToTheWinInOrder) {
    std::ifstream in(std::filesystem::path(QUILLORN_SOURCE_DIR) / "content/levels.txt");
    std::stringstream text;
    text << in.rdbuf();
    GameSession s(text.str());
    const std::size_t levels = s.game().levelCount();
    ASSERT_GE(levels, 1000u);
    const std::size_t shard = static_cast<std::size_t>(GetParam());
    const std::size_t first = 1 + levels * shard / kPackShards;
    const std::size_t last = levels * (shard + 1) / kPackShards;
    s.run("set whichLevel " + std::to_string(first));
    for (std::size_t n = first; n <= last; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        s.run("open " + std::to_string(n));
        const nlohmann::json st = s.state();
        const std::string letters = st["letters"];
        EXPECT_EQ(st["controller"], "Letters" + std::to_string(letters.size()));
        std::string script;
        for (const auto& word : st["words"]) script += "trace " + word.get<std::string>() + "\n";
        s.run(script);
        const nlohmann::json won = s.state();
        ASSERT_EQ(won["shown"][0], "winCanvas") << won.dump();
        s.waitForWinCard();
        s.run("click NextButton\nframes 2");
        ASSERT_EQ(s.settings()["whichLevel"], n + 1);
        if (::testing::Test::HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, ShippedPack, ::testing::Range(0, kPackShards));

}  // namespace
