#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/levelpack/LevelPack.h"

// The daily puzzles: content/daily.txt, one wheel a line in the level pack's "WHEEL: WORDS" form. The
// file is a cycle of whole weeks: its first line is the puzzle of Monday 2026-12-28 (kDailyEpoch), line
// n + 1 the day after line n, and after the last line the cycle starts again. So the puzzle of a date is
// fixed by the date alone, the same on every device, and every Monday has a small wheel and every Sunday
// a large one. The level tool makes the file (quillorn-levels daily).
namespace levelpack {

// A calendar date as days since 1970-01-01 (negative before), as std::chrono::sys_days counts them.
using DayNumber = std::int64_t;

inline constexpr int kDaysAWeek = 7;

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The dates the game takes: years 1900 to 9999. Anything else is no date (a clock far out of its range).
inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 9999;

DayNumber dayNumber(const CivilDate& date);
CivilDate civilDate(DayNumber day);
// 0 Monday … 6 Sunday.
int weekday(DayNumber day);
// "YYYY-MM-DD" exactly: four digits, two, two, a real day of that month, a year in range.
std::optional<CivilDate> parseDate(std::string_view text);
std::string formatDate(const CivilDate& date);
inline std::string formatDate(DayNumber day) { return formatDate(civilDate(day)); }

// Monday 2026-12-28, the day of the pool's first line.
inline constexpr DayNumber kDailyEpoch = 20815;

// The line (from 0) of a pool of `size` wheels that holds the puzzle of `day`; size is a whole number of
// weeks, so the weekday of a line never changes. Days before the epoch count back round the cycle.
std::size_t dailyIndex(DayNumber day, std::size_t size);

// The pool as the game reads it: the levels' checks, plus a whole number of weeks.
Pack parseDaily(std::string_view text);
Pack loadDaily(const std::filesystem::path& file);

}  // namespace levelpack
