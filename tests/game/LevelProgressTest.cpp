#include <gtest/gtest.h>

#include <optional>

#include "GameSession.h"
#include "Scripts/ProgressFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using nlohmann::json;

// A pack of `count` three-letter levels with one two-letter word each: level n's wheel is a letter set
// of its own and its word is the wheel's first two letters, so any level is won with one trace.
std::string onewordPack(int count) {
    std::string pack;
    int made = 0;
    for (char a = 'A'; a <= 'Z' && made < count; ++a)
        for (char b = static_cast<char>(a + 1); b <= 'Z' && made < count; ++b)
            for (char c = static_cast<char>(b + 1); c <= 'Z' && made < count; ++c, ++made)
                pack += std::string{a, b, c} + ": " + std::string{a, b} + "\n";
    return pack;
}

std::string winLevel(GameSession& s, int level) {
    s.run("open " + std::to_string(level));
    const std::string word = s.state()["words"][0];
    s.run("trace " + word + "\nwait 1");
    s.waitForWinCard();
    const eng::GameObject* label = s.game().runtime().scene().find("completed");
    return label ? label->get<eng::Text>()->text : "";
}

std::vector<int> levelsFrom(int first, int last) {
    std::vector<int> levels;
    for (int l = first; l <= last; ++l) levels.push_back(l);
    return levels;
}

struct GrowCase {
    const char* name;
    std::optional<int> stored;  // "whichLevel" before the level is won
    int level;                  // the level won and left through Continue
    int storedAfter;
    int firstLocked;  // in the menu afterwards; 0: nothing locked
};

class ProgressGrowsTest : public testing::TestWithParam<GrowCase> {};

// Every case runs on a list of 75 levels.
TEST_P(ProgressGrowsTest, winning_never_locks_an_open_level_and_opens_the_next) {
    const GrowCase& c = GetParam();
    GameSession s(onewordPack(75));
    if (c.stored) s.run("set whichLevel " + std::to_string(*c.stored));
    EXPECT_EQ(winLevel(s, c.level), "Level " + std::to_string(c.level) + " completed!");
    EXPECT_EQ(s.settings()["whichLevel"], c.storedAfter) << "the win is stored before Continue";
    s.run("click NextButton\nframes 2");
    const json st = s.state();
    ASSERT_EQ(st["scene"], 0);
    EXPECT_EQ(s.settings()["whichLevel"], c.storedAfter);
    EXPECT_EQ(st["locked"], json(c.firstLocked ? levelsFrom(c.firstLocked, 75) : std::vector<int>{}));
    EXPECT_EQ(st["highlighted"], c.storedAfter <= 75 ? json(c.storedAfter) : json(nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Progress, ProgressGrowsTest,
    testing::Values(GrowCase{"fresh_game_first_level", std::nullopt, 1, 2, 61},
                    GrowCase{"fresh_game_level_ahead", std::nullopt, 21, 22, 61},
                    GrowCase{"newest_level", 5, 5, 6, 61},
                    GrowCase{"replayed_older_level", 8, 3, 8, 61},
                    GrowCase{"jumped_ahead_of_the_newest", 5, 40, 41, 61},
                    GrowCase{"newest_past_sixty", 70, 70, 71, 72},
                    GrowCase{"replayed_below_sixty_when_past_it", 72, 10, 72, 73},
                    GrowCase{"last_level", 75, 75, 76, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    bool relaunch;  // the app closed while the card showed; else the menu opened around it
};

class WonLevelTest : public testing::TestWithParam<LeaveCase> {};

// The win counts the moment the last word is found: the menu has the next level open before Continue.
TEST_P(WonLevelTest, a_won_level_left_without_continue_shows_its_win_screen_again) {
    const LeaveCase& c = GetParam();
    GameSession s(onewordPack(3));
    winLevel(s, 1);
    if (c.relaunch) s.reopen();
    s.run("open 0");
    EXPECT_EQ(s.settings()["whichLevel"], 2);
    EXPECT_EQ(s.state()["highlighted"], 2);
    s.run("open 1");
    s.waitForWinCard();
    json st = s.state();
    EXPECT_EQ(st["rows"], json({"0"}));
    EXPECT_EQ(st["shown"], json({"winCanvas"}));
    EXPECT_EQ(s.game().runtime().scene().find("completed")->get<eng::Text>()->text, "Level 1 completed!");

    s.run("click NextButton\nframes 2");
    st = s.state();
    EXPECT_EQ(st["scene"], 0);
    EXPECT_EQ(s.settings()["whichLevel"], 2);
    EXPECT_EQ(st["highlighted"], 2);
    EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {std::vector<bool>(10, false), 0}));
}

INSTANTIATE_TEST_SUITE_P(Progress, WonLevelTest,
                         testing::Values(LeaveCase{"menu_opened_around_the_card", false},
                                         LeaveCase{"app_closed_on_the_card", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level won and continued carries the solved mark in the menu; its progress file is all it takes, so a
// level won in an earlier run is marked too. A file still holding found words, a won level not yet
// continued, a damaged file or a name the game does not write marks nothing, and the menu leaves the
// damaged file where it is.
TEST(Progress, the_menu_marks_the_levels_won_before_from_their_progress_files) {
    GameSession s(onewordPack(6));
    winLevel(s, 1);
    s.run("click NextButton\nframes 2");
    winLevel(s, 2);  // won, the card not yet continued
    s.run("open 3\ntrace " + s.state()["words"][0].get<std::string>());
    s.waitForWinCard();
    s.run("click NextButton\nframes 2");
    std::vector<bool> oneFound(10, false);
    oneFound[0] = true;
    const std::vector<std::uint8_t> damaged(40, 0xff), partial = progress::encode("Letters3", {oneFound, 1});
    std::ofstream(s.progressFile(4), std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()), 40);
    std::ofstream(s.progressFile(5), std::ios::binary)
        .write(reinterpret_cast<const char*>(partial.data()), static_cast<std::streamsize>(partial.size()));
    std::filesystem::copy_file(s.progressFile(1), s.dataDir() / "player06.fun");  // no level's file
    s.reopen();
    s.run("open 0");
    std::vector<int> marked;
    for (int level = 1; level <= 6; ++level) {
        const eng::GameObject* mark = s.game().runtime().scene().find("level" + std::to_string(level))->child(2);
        ASSERT_EQ(mark->name(), "solved");
        if (mark->get<eng::Image>()->enabled()) marked.push_back(level);
    }
    EXPECT_EQ(marked, std::vector<int>({1, 3}));
    EXPECT_EQ(fileBytes(s.progressFile(4)), damaged);
}

}  // namespace
