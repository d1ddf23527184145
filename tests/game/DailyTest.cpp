// The daily puzzle: the streak counted from the solved dates, the record file, and the puzzle played
// apart from the levels through the menu, its calendar card and the runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "GameSession.h"
#include "Scripts/DailyRecord.h"
#include "Scripts/ProgressFile.h"
#include "scenes/levelpack/DailyPool.h"

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

const std::string kPack = "TAS: AS AT SAT\nOHT: OH TO HOT\n";
// One week: line 1 is every Monday's puzzle, line 2 every Tuesday's, ...
const std::string kWeek =
    "GDO: DOG GOD\nNUF: FUN\nTAC: ACT CAT\nNBU: BUN NUB\nPUC: CUP\nGBI: BIG\nDRY: DRY\n";

daily::Day day(const char* date) { return levelpack::dayNumber(*levelpack::parseDate(date)); }

// A game whose pack has the week of daily puzzles beside it, with the consent answered.
struct DailySession : GameSession {
    explicit DailySession(std::uint64_t seed = 7) : GameSession(kPack, seed) {
        std::ofstream(packDir() / "daily.txt") << kWeek;
        run("frames 1\nclick gpdrYes");
    }
    fs::path dailyFile(const std::string& name) const { return dataDir() / name; }
};

bool shows(const json& state, const std::string& name) {
    for (const json& n : state["shown"])
        if (n == name) return true;
    return false;
}

TEST(DailyStreak, CountsTheDaysInARowSolvedOnTheDay) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, daily::State>> days;
        const char* today;
        int streak;
    };
    const daily::State on = daily::State::solved, late = daily::State::late, open = daily::State::playing;
    const std::vector<Case> cases = {
        {"nothing played", {}, "2027-01-05", 0},
        {"today alone", {{"2027-01-05", on}}, "2027-01-05", 1},
        {"a row of days up to today", {{"2027-01-03", on}, {"2027-01-04", on}, {"2027-01-05", on}}, "2027-01-05", 3},
        {"today still open keeps yesterday's row", {{"2027-01-03", on}, {"2027-01-04", on}}, "2027-01-05", 2},
        {"begun but unsolved today", {{"2027-01-04", on}, {"2027-01-05", open}}, "2027-01-05", 1},
        {"a missed day ends the row", {{"2027-01-01", on}, {"2027-01-02", on}, {"2027-01-04", on}}, "2027-01-04", 1},
        {"a missed day, then nothing since", {{"2027-01-01", on}, {"2027-01-02", on}}, "2027-01-04", 0},
        {"the next solve after a gap starts again", {{"2026-12-20", on}, {"2026-12-21", on}, {"2027-01-05", on}}, "2027-01-05", 1},
        {"a day solved later bridges nothing", {{"2027-01-03", on}, {"2027-01-04", late}, {"2027-01-05", on}}, "2027-01-05", 1},
        {"a day solved later adds nothing", {{"2027-01-04", on}, {"2027-01-05", late}}, "2027-01-05", 1},
        {"a clock turned back counts up to its today",
         {{"2027-01-03", on}, {"2027-01-04", on}, {"2027-01-05", on}}, "2027-01-04", 2},
        {"a clock turned back past every solve", {{"2027-01-03", on}, {"2027-01-04", on}}, "2026-06-01", 0},
        {"a solve on a far-future date leaves today's row",
         {{"2027-01-04", on}, {"2027-01-05", on}, {"2090-01-01", on}}, "2027-01-05", 2},
        {"across a year's end", {{"2026-12-30", on}, {"2026-12-31", on}, {"2027-01-01", on}}, "2027-01-01", 3},
        {"across a leap day", {{"2028-02-28", on}, {"2028-02-29", on}, {"2028-03-01", on}}, "2028-03-01", 3},
    };
    for (const Case& c : cases) {
        daily::Record record;
        for (const auto& [date, state] : c.days) record.days[day(date)] = {state, 0};
        EXPECT_EQ(record.streak(day(c.today)), c.streak) << c.what;
    }
}

TEST(DailyStreak, ASolveCountsOnTheDayOnlyAndStaysAsItWas) {
    daily::Record record;
    record.solve(day("2027-01-05"), day("2027-01-05"));
    record.solve(day("2027-01-03"), day("2027-01-05"));  // from the calendar, two days later
    record.solve(day("2027-01-05"), day("2027-01-09"));  // solved again later: still on the day
    EXPECT_EQ(record.days[day("2027-01-05")].state, daily::State::solved);
    EXPECT_EQ(record.days[day("2027-01-03")].state, daily::State::late);
    EXPECT_EQ(record.solvedDays(), (std::vector<daily::Day>{day("2027-01-03"), day("2027-01-05")}));
    EXPECT_TRUE(daily::playable(day("2027-01-05"), day("2027-01-05")));
    EXPECT_TRUE(daily::playable(day("2026-12-07"), day("2027-01-05")));   // the 30th day back
    EXPECT_FALSE(daily::playable(day("2026-12-06"), day("2027-01-05")));  // the 31st
    EXPECT_FALSE(daily::playable(day("2027-01-06"), day("2027-01-05")));  // tomorrow
}

TEST(DailyRecordFile, ReadsBackWhatItWritesAndRefusesAnythingElse) {
    daily::Record record;
    record.days[day("2027-01-03")] = {daily::State::late, 2, "ACT"};
    record.days[day("2027-01-05")] = {daily::State::solved, 0, ""};
    record.days[day("2027-01-06")] = {daily::State::playing, 1, "EEFL"};
    const std::string text = daily::encode(record);
    EXPECT_EQ(text, "2027-01-03 late 2 ACT\n2027-01-05 solved 0\n2027-01-06 playing 1 EEFL\n");
    std::string why;
    EXPECT_EQ(daily::decode(text, why), record);
    for (const char* bad : {"2027-01-05 solved 0", "2027-01-05 solved\n", "2027-02-30 solved 0\n",
                            "2027-01-05 won 0\n", "2027-01-05 solved -1\n", "2027-01-05 late -0\n", "2027-01-05 late +1\n", "2027-01-05 solved 01\n",
                            "2027-01-05 solved 1000\n", "2027-01-05  solved 0\n",
                            "2027-01-06 solved 0\n2027-01-05 solved 0\n", "2027-01-05 solved 0\n2027-01-05 late 0\n",
                            "2027-01-05 solved 0 TAC\n", "2027-01-05 solved 0 act\n", "2027-01-05 solved 0 \n",
                            "2027-01-05 solved 0 ACT ACT\n", "2027-01-05 solved 0 ABCDEFGHIJKLMNOP\n",
                            "\n", "\x01\x02\x03\n"}) {
        why.clear();
        EXPECT_FALSE(daily::decode(bad, why).has_value()) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

// A remade pool may give a date another wheel: that date's files, made on the old one, are kept aside
// and it starts afresh, while a date whose wheel stayed keeps its words and a solved date stays solved.
TEST(DailyGame, ADateGivenAnotherWheelStartsAfresh) {
    DailySession s;
    s.run("date 2027-01-04\nclick dailyButton\nframes 2\ntrace DOG\nopen 0\ndate 2027-01-05\nclick dailyButton\nframes 2\ntrace FUN");
    s.waitForWinCard();
    s.run("click NextButton\nopen 0\ndate 2027-01-06\nclick dailyButton\nframes 2\ntrace ACT");
    // Monday and Tuesday get other wheels; Wednesday keeps its own.
    std::ofstream(s.packDir() / "daily.txt", std::ios::trunc)
        << "TAB: BAT TAB\nTRA: ART RAT TAR\nTAC: ACT CAT\nNBU: BUN NUB\nPUC: CUP\nGBI: BIG\nDRY: DRY\n";
    s.reopen();
    s.run("date 2027-01-04\nclick dailyButton\nframes 2");
    json st = s.state();
    EXPECT_EQ(st["letters"], "TAB");
    EXPECT_EQ(st["rows"], json({"Untagged", "Untagged"}));
    EXPECT_TRUE(fs::exists(s.dailyFile("daily-2027-01-04.fun.damaged")));
    s.run("open 0\ndate 2027-01-06\nclick dailyButton\nframes 2");
    EXPECT_EQ(s.state()["rows"], json({"0", "Untagged"}));
    s.run("open 0\ndate 2027-01-05\nclick dailyButton\nframes 2");
    st = s.state();
    EXPECT_EQ(st["rows"], json({"Untagged", "Untagged", "Untagged"}));
    EXPECT_TRUE(st["daily"]["solved"]);
    EXPECT_EQ(st["daily"]["streak"], 1);
}

// A date's puzzle is the date's alone: every player, any seed, the same wheel.
TEST(DailyGame, TheSameDateOpensTheSameWheelForEveryone) {
    DailySession first(1), second(99);
    for (auto* s : {&first, &second}) s->run("date 2027-01-05\nclick dailyButton\nframes 2");
    EXPECT_EQ(first.state()["letters"], "NUF");
    EXPECT_EQ(second.state()["words"], first.state()["words"]);
    first.run("open 0\ndate 2027-01-10\nclick dailyButton\nframes 2");
    EXPECT_EQ(first.state()["letters"], "DRY");  // a Sunday
    EXPECT_EQ(first.state()["daily"], json({{"date", "2027-01-10"}, {"streak", 0}, {"solved", false}}));
}

TEST(DailyGame, SolvingPaysCoinsAndTouchesNoLevel) {
    DailySession s;
    s.run("set whichLevel 2\nset coins 5\nopen 1\ntrace AS\nopen 0\ndate 2027-01-06\nclick dailyButton\nframes 2");
    const std::vector<std::uint8_t> levelBefore = fileBytes(s.progressFile(1));
    s.run("trace ACT\ntrace CAT");
    s.waitForWinCard();
    json st = s.state();
    EXPECT_EQ(st["daily"], json({{"date", "2027-01-06"}, {"streak", 1}, {"solved", true}}));
    EXPECT_EQ(st["coins"], 5 + 2 + 3 + 3);
    s.run("click NextButton\nframes 2");
    EXPECT_EQ(s.settings()["whichLevel"], 2);
    EXPECT_EQ(s.settings()["coins"], 13);
    EXPECT_EQ(fileBytes(s.progressFile(1)), levelBefore);
    EXPECT_FALSE(fs::exists(s.progressFile(2)));
    EXPECT_FALSE(fs::exists(s.progressFile(3)));  // the daily scene's index is no level's file
    EXPECT_TRUE(fs::exists(s.dailyFile("daily-2027-01-06.fun")));
    st = s.state();
    EXPECT_EQ(st["daily"], json({{"today", "2027-01-06"}, {"streak", 1}, {"solved", {"2027-01-06"}}}));
    // Opened again, the date stays solved with its words, and pays nothing more.
    s.reopen();
    s.run("date 2027-01-06\nclick dailyButton\nframes 2");
    st = s.state();
    EXPECT_EQ(st["rows"], json({"0", "1"}));
    EXPECT_EQ(st["coins"], 13);
    EXPECT_TRUE(st["daily"]["solved"]);
}

TEST(DailyGame, KeepsFoundAndBonusWordsAndLettersPerDate) {
    DailySession s;
    s.run("set coins 100\ndate 2027-01-04\nclick dailyButton\nframes 2\ntrace DOG\nclick help1\nclick slot.1.0\nframes 1");
    EXPECT_EQ(s.state()["revealed"], json({"1.0:G"}));
    s.run("open 0\ndate 2027-01-11\nclick dailyButton\nframes 2");  // the next Monday: same wheel, its own date
    json st = s.state();
    EXPECT_EQ(st["rows"], json({"Untagged", "Untagged"}));
    EXPECT_EQ(st["revealed"], json::array());
    s.reopen();
    s.run("date 2027-01-04\nclick dailyButton\nframes 2");
    st = s.state();
    EXPECT_EQ(st["rows"], json({"0", "Untagged"}));
    EXPECT_EQ(st["revealed"], json({"1.0:G"}));
    for (const char* name : {"daily-2027-01-04.fun", "daily-2027-01-04-hints.txt", "daily.txt"})
        EXPECT_TRUE(fs::exists(s.dailyFile(name))) << name;
    EXPECT_EQ(daily::encode(daily::load(s.game().runtime()).record), "2027-01-04 playing 1 DGO\n");
}

TEST(DailyGame, ADamagedDateIsMovedAsideAndStartsEmpty) {
    DailySession s;
    s.run("date 2027-01-04\nclick dailyButton\nframes 2\ntrace DOG\nopen 0\ndate 2027-01-05\nclick dailyButton\nframes 2\ntrace FUN");
    s.waitForWinCard();
    s.run("click NextButton\nframes 2");
    std::ofstream(s.dailyFile("daily-2027-01-04.fun"), std::ios::binary | std::ios::trunc) << "not a save";
    s.reopen();
    s.run("date 2027-01-04\nclick dailyButton\nframes 2");
    EXPECT_EQ(s.state()["rows"], json({"Untagged", "Untagged"}));
    EXPECT_TRUE(fs::exists(s.dailyFile("daily-2027-01-04.fun.damaged")));
    // The other date and the record are untouched.
    s.run("open 0\ndate 2027-01-05\nframes 1");
    EXPECT_EQ(s.state()["daily"]["solved"], json({"2027-01-05"}));
    // A damaged record is moved aside too, and rebuilt from the date files still whole: 01-04's was set
    // aside, 01-05's shows its word found.
    std::ofstream(s.dailyFile("daily.txt"), std::ios::binary | std::ios::trunc) << "2027-01-05 solved\n";
    s.reopen();
    s.run("date 2027-01-05\nframes 1");
    EXPECT_EQ(s.state()["daily"], json({{"today", "2027-01-05"}, {"streak", 1}, {"solved", {"2027-01-05"}}}));
    EXPECT_TRUE(fs::exists(s.dailyFile("daily.txt.damaged")));
}

// A record damaged or lost is rebuilt from the dates' own progress files, which cannot tell when a date
// was solved: a date with every word found counts as solved on its day, one with some found as begun.
TEST(DailyGame, ALostRecordIsRebuiltFromTheDatesOwnFiles) {
    constexpr int kDamaged = -1, kScoreOff = -2;  // a file that is no save; one whose score is not its flags'
    struct Case {
        const char* what;
        const char* record;  // nullptr: no daily.txt
        std::vector<std::pair<const char*, int>> found;  // a date's file and its words found
        const char* today;
        json solved;
        int streak;
        const char* rebuilt;  // daily.txt after, or nullptr: none
    };
    const std::vector<Case> cases = {
        {"three days in a row and one begun", "2027-01-05 solved\n",
         {{"2027-01-04", 2}, {"2027-01-05", 1}, {"2027-01-06", 2}, {"2027-01-07", 1}}, "2027-01-07",
         {"2027-01-04", "2027-01-05", "2027-01-06"}, 3,
         "2027-01-04 solved 0\n2027-01-05 solved 0\n2027-01-06 solved 0\n2027-01-07 playing 0\n"},
        {"no date files: empty as before", "\x01\x02", {}, "2027-01-07", json::array(), 0, nullptr},
        {"damaged date files are not counted", "2027-01-05 won 0\n",
         {{"2027-01-03", kScoreOff}, {"2027-01-04", 2}, {"2027-01-05", kDamaged}, {"2027-01-06", 2}, {"2027-01-07", 0}},
         "2027-01-06", {"2027-01-04", "2027-01-06"}, 1, "2027-01-04 solved 0\n2027-01-06 solved 0\n"},
        {"a record lost while date files stay", nullptr, {{"2027-01-05", 1}, {"2027-01-06", 2}}, "2027-01-06",
         {"2027-01-05", "2027-01-06"}, 2, "2027-01-05 solved 0\n2027-01-06 solved 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DailySession s;
        if (c.record) std::ofstream(s.dailyFile("daily.txt"), std::ios::binary) << c.record;
        for (const auto& [date, found] : c.found) {
            std::ofstream out(s.dailyFile(std::string("daily-") + date + ".fun"), std::ios::binary);
            if (found == kDamaged) {
                out << "not a save";
                continue;
            }
            progress::Record flags{std::vector<bool>(10, false), found == kScoreOff ? 5 : found};
            const int set = found == kScoreOff ? 1 : found;
            for (int i = 0; i < set; ++i) flags.bools[static_cast<std::size_t>(i)] = true;
            const std::vector<std::uint8_t> bytes = progress::encode("Letters3", flags);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        s.reopen();
        // One line says what became of the record.
        std::vector<std::string> said;
        for (const std::string& line : s.logLines(std::string("date ") + c.today + "\nframes 1"))
            if (line.find("Daily puzzles file") != std::string::npos) said.push_back(line);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].find("rebuilt from the dates' own files") != std::string::npos, c.rebuilt != nullptr) << said[0];
        EXPECT_EQ(s.state()["daily"], json({{"today", c.today}, {"streak", c.streak}, {"solved", c.solved}}));
        EXPECT_EQ(fs::exists(s.dailyFile("daily.txt.damaged")), c.record != nullptr);
        if (c.rebuilt) {
            const std::vector<std::uint8_t> text = fileBytes(s.dailyFile("daily.txt"));
            EXPECT_EQ(std::string(text.begin(), text.end()), c.rebuilt);
        } else {
            EXPECT_FALSE(fs::exists(s.dailyFile("daily.txt")));
        }
    }
}

TEST(DailyGame, TheCalendarOpensTheLastThirtyDaysWhichAddNothingToTheStreak) {
    DailySession s;
    s.run("date 2027-01-20\nclick dailyButton\nframes 2\ntrace ACT\ntrace CAT");  // a Wednesday
    s.waitForWinCard();
    s.run("click NextButton\nframes 2\nclick dailyCalendar\nframes 1");
    ASSERT_TRUE(shows(s.state(), "calendarCard"));
    s.run("click calendarDay12\nframes 2");  // eight days back, a Tuesday
    json st = s.state();
    EXPECT_EQ(st["daily"]["date"], "2027-01-12");
    s.run("trace FUN");
    s.waitForWinCard();
    // Today (01-20) is solved: one day in a row, and the late 01-12 adds none.
    EXPECT_EQ(s.state()["daily"], json({{"date", "2027-01-12"}, {"streak", 1}, {"solved", true}}));
    s.run("click NextButton\nframes 2");
    st = s.state();
    EXPECT_EQ(st["daily"]["solved"], json({"2027-01-12", "2027-01-20"}));
    // The day after, with 01-20 solved: one day in a row, the late one adds none.
    s.run("date 2027-01-21\nopen 0\nframes 1");
    EXPECT_EQ(s.state()["daily"]["streak"], 1);
    // Past the thirtieth day back, and days to come, open nothing.
    s.run("click dailyCalendar\nclick calendarPrev\nframes 1\nclick calendarDay21\nframes 2");
    EXPECT_EQ(s.state()["scene"], 0);
    s.run("click calendarNext\nframes 1\nclick calendarDay22\nframes 2");
    EXPECT_EQ(s.state()["scene"], 0);
    // Escape closes the card, as its Close does.
    s.run("key Escape\nframes 1");
    EXPECT_FALSE(shows(s.state(), "calendarCard"));
}

// The device's clock set back a month, then far ahead, and the puzzles of those dates solved: once the
// clock is right again the streak is the row it was, and grows on.
TEST(DailyGame, AClockSetBackOrFarAheadLeavesTheStreak) {
    DailySession s;
    auto solveToday = [&s](const char* date, const char* words) {
        s.run(std::string("open 0\ndate ") + date + "\nframes 1\nclick dailyButton\nframes 2\n" + words);
        s.waitForWinCard();
        s.run("click NextButton\nframes 2");
    };
    solveToday("2027-01-04", "trace DOG\ntrace GOD");
    solveToday("2027-01-05", "trace FUN");
    EXPECT_EQ(s.state()["daily"]["streak"], 2);
    solveToday("2026-12-01", "trace FUN");  // a Tuesday, a month back
    EXPECT_EQ(s.state()["daily"]["streak"], 1);
    solveToday("2090-01-03", "trace FUN");  // a Tuesday, far ahead
    EXPECT_EQ(s.state()["daily"]["streak"], 1);
    // Wednesday's, begun on its day and finished after midnight: still Wednesday's day in the row.
    s.run("open 0\ndate 2027-01-06\nframes 1\nclick dailyButton\nframes 2\ntrace ACT\ndate 2027-01-07\ntrace CAT");
    s.waitForWinCard();
    s.run("click NextButton\nframes 2");
    EXPECT_EQ(s.state()["daily"], json({{"today", "2027-01-07"},
                                        {"streak", 3},
                                        {"solved", {"2026-12-01", "2027-01-04", "2027-01-05", "2027-01-06", "2090-01-03"}}}));
}

TEST(DailyGame, SharesTheResultWithoutAWordOfThePuzzle) {
    DailySession s;
    s.run("installed com.whatsapp\nset coins 100\ndate 2027-01-04\nclick dailyButton\nframes 2\n"
          "click help1\nclick slot.0.1\nframes 1\ntrace DOG\ntrace GOD");
    s.waitForWinCard();
    s.run("click dailyShare\nframes 1");
    const json shares = s.state()["shares"];
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["text"], "Quillorn daily, 2027-01-04: 2 words, 0 bonus, 1 hint");
    EXPECT_EQ(shares[0]["package"], "com.whatsapp");
}

}  // namespace
