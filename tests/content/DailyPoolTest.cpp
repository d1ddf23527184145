// The daily puzzle of a date: the calendar arithmetic, the date rule and the committed pool under it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>

#include "scenes/levelpack/DailyPool.h"
#include "tools/levelmaker/DailyMaker.h"

namespace {

using levelpack::CivilDate;
using levelpack::DayNumber;

const std::filesystem::path kContent = std::filesystem::path(QUILLORN_SOURCE_DIR) / "content";

TEST(DailyCalendar, DatesAndDayNumbersAgree) {
    struct Case {
        CivilDate date;
        DayNumber day;
        int weekday;  // 0 Monday
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0, 3},       {{1969, 12, 31}, -1, 2},     {{1900, 1, 1}, -25567, 0},
        {{2000, 2, 29}, 11016, 1},  {{2000, 3, 1}, 11017, 2},    {{2026, 12, 28}, levelpack::kDailyEpoch, 0},
        {{2027, 1, 5}, 20823, 1},   {{2100, 2, 28}, 47540, 6},   {{2100, 3, 1}, 47541, 0},
        {{9999, 12, 31}, 2932896, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(levelpack::dayNumber(c.date), c.day) << levelpack::formatDate(c.date);
        EXPECT_EQ(levelpack::civilDate(c.day), c.date) << c.day;
        EXPECT_EQ(levelpack::weekday(c.day), c.weekday) << levelpack::formatDate(c.date);
    }
    // Every day from 1900 to 2200 reads back as itself and follows the day before.
    CivilDate before = levelpack::civilDate(-25568);
    for (DayNumber d = -25567; d < 84000; ++d) {
        const CivilDate date = levelpack::civilDate(d);
        ASSERT_EQ(levelpack::dayNumber(date), d);
        const bool nextDay = date.year == before.year && date.month == before.month && date.day == before.day + 1;
        const bool nextMonth = date.day == 1 && ((date.month == before.month + 1 && date.year == before.year) ||
                                                 (date.month == 1 && before.month == 12 && date.year == before.year + 1));
        ASSERT_TRUE(nextDay || nextMonth) << levelpack::formatDate(before) << " then " << levelpack::formatDate(date);
        ASSERT_EQ(levelpack::parseDate(levelpack::formatDate(date)), date);
        before = date;
    }
}

TEST(DailyCalendar, ReadsOnlyWholeRealDates) {
    EXPECT_EQ(levelpack::parseDate("2027-01-05"), (CivilDate{2027, 1, 5}));
    EXPECT_EQ(levelpack::parseDate("2028-02-29"), (CivilDate{2028, 2, 29}));
    for (const char* bad : {"2027-02-29", "2100-02-29", "2027-04-31", "2027-13-01", "2027-00-10", "2027-01-00",
                            "2027-1-05", "2027-01-5", "27-01-05", "2027-01-05 ", " 2027-01-05", "2027/01/05",
                            "20270105", "2027-01-0x", "+027-01-05", "1899-12-31", "", "tomorrow"})
        EXPECT_FALSE(levelpack::parseDate(bad).has_value()) << '"' << bad << '"';
}

TEST(DailyRule, ADateAlwaysGivesItsLineAndTheWeekdayNeverMoves) {
    const std::size_t size = 1099;
    EXPECT_EQ(levelpack::dailyIndex(levelpack::kDailyEpoch, size), 0u);
    EXPECT_EQ(levelpack::dailyIndex(levelpack::kDailyEpoch - 1, size), size - 1);
    EXPECT_EQ(levelpack::dailyIndex(levelpack::kDailyEpoch + static_cast<DayNumber>(size), size), 0u);
    for (DayNumber d = levelpack::kDailyEpoch - 5000; d < levelpack::kDailyEpoch + 5000; ++d) {
        const std::size_t i = levelpack::dailyIndex(d, size);
        ASSERT_LT(i, size);
        ASSERT_EQ(i, levelpack::dailyIndex(d, size)) << "the same date gives another puzzle";
        ASSERT_EQ(static_cast<int>(i % 7), levelpack::weekday(d)) << levelpack::formatDate(d);
        ASSERT_EQ(levelpack::dailyIndex(d + 1, size), (i + 1) % size);
    }
}

TEST(DailyRule, RefusesAPoolOfPartWeeks) {
    std::string text;
    for (const char* wheel : {"TAC", "GDO", "TAH", "NUF", "TOH", "GBI", "NSU", "YDR"})
        text += std::string(wheel) + ": " + wheel + "\n";
    EXPECT_FALSE(levelpack::parseDaily(text).faults.empty());
    text.resize(text.size() - std::string("YDR: YDR\n").size());  // seven days
    EXPECT_TRUE(levelpack::parseDaily(text).faults.empty());
}

// Three years from the first day: every date its own wheel, of its weekday's size, never a level's.
TEST(DailyRule, TheCommittedPoolGivesThreeYearsOfDistinctWeeks) {
    const levelpack::Pack pool = levelpack::loadDaily(kContent / "daily.txt");
    const levelpack::Pack levels = levelpack::loadFile(kContent / "levels.txt");
    ASSERT_TRUE(pool.faults.empty());
    ASSERT_TRUE(levels.faults.empty());
    std::set<std::string> levelSets;
    for (const levelpack::Level& level : levels.levels) levelSets.insert(levelpack::letterSet(level.letters));
    std::set<std::string> seen;
    const DayNumber first = levelpack::dayNumber({2027, 1, 1});
    const DayNumber last = levelpack::dayNumber({2029, 12, 31});
    for (DayNumber d = first; d <= last; ++d) {
        const levelpack::Level& puzzle = pool.levels[levelpack::dailyIndex(d, pool.levels.size())];
        const std::string set = levelpack::letterSet(puzzle.letters);
        const std::string date = levelpack::formatDate(d);
        EXPECT_TRUE(seen.insert(set).second) << date << " repeats " << puzzle.letters;
        EXPECT_EQ(levelSets.count(set), 0u) << date << " plays a level's wheel " << puzzle.letters;
        const levelpack::DailyDay& size = levelpack::kDailyWeek[static_cast<std::size_t>(levelpack::weekday(d))];
        EXPECT_EQ(static_cast<int>(puzzle.letters.size()), size.letters) << date;
        EXPECT_GE(static_cast<int>(puzzle.words.size()), size.fewestWords) << date;
        EXPECT_LE(static_cast<int>(puzzle.words.size()), size.mostWords) << date;
        // Each day of a week as many letters as the day before or more, and more words when as many.
        if (levelpack::weekday(d) > 0) {
            const levelpack::Level& before = pool.levels[levelpack::dailyIndex(d - 1, pool.levels.size())];
            EXPECT_GE(puzzle.letters.size(), before.letters.size()) << date;
            if (puzzle.letters.size() == before.letters.size()) EXPECT_GT(puzzle.words.size(), before.words.size()) << date;
        }
    }
}

}  // namespace
