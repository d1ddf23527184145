#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "scenes/levelpack/DailyPool.h"
#include "scenes/levelpack/LevelPack.h"
#include "tools/levelmaker/LevelMaker.h"

// Makes content/daily.txt (scenes/levelpack/DailyPool.h): a cycle of whole weeks of wheels by the level
// pack's rules, none of them a wheel of the levels or a near-copy of a level or of another day.
namespace levelpack {

// One day of the week: its wheel size and how many words it hides. Each day has at least the letters of
// the day before, and more words when it has as many letters, so the week grows from a small Monday to
// a large Sunday.
struct DailyDay {
    int letters;
    int fewestWords;
    int mostWords;
};

// What is left once the levels have taken theirs decides the ranges: few seven-letter wheels remain, so
// only Sunday has seven letters. Within a wheel size, a later day's fewest words are more than an
// earlier day's most.
inline constexpr std::array<DailyDay, kDaysAWeek> kDailyWeek = {{
    {4, 4, 8},    // Monday
    {5, 4, 7},    // Tuesday
    {5, 8, 15},   // Wednesday
    {6, 6, 10},   // Thursday
    {6, 11, 14},  // Friday
    {6, 15, 20},  // Saturday
    {7, 10, 20},  // Sunday
}};
// Three years of dates and a few days more, in whole weeks: 1,099 puzzles.
inline constexpr int kDailyWeeks = 157;

struct MadeDaily {
    std::vector<Level> days;  // line 1 first: Monday, Tuesday, … for kDailyWeeks weeks
    std::vector<std::string> notes;
    std::vector<std::string> errors;  // a day of the week that ran out of wheels; the pool is then short
};

MadeDaily makeDaily(const LevelRules& rules, const std::vector<Level>& levels, std::uint64_t seed,
                    int weeks = kDailyWeeks);

// The text of content/daily.txt.
std::string formatDaily(const std::vector<Level>& days, const std::vector<std::string>& notes);

// Everything wrong with a pool beside the levels: the level rules for each wheel (auditLevels), a wheel
// whose letters a level or an earlier day has, a near-copy of a level, a day out of its week's sizes.
// Faults name the day's line of wheels (1 the first).
std::vector<Fault> auditDaily(const std::vector<Level>& days, const std::vector<Level>& levels,
                              const LevelRules& rules);

}  // namespace levelpack
