#include "tools/levelmaker/DailyMaker.h"

#include <algorithm>
#include <set>

#include "tools/levelmaker/NearCopies.h"

namespace levelpack {

namespace {

const char* const kDayNames[kDaysAWeek] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

bool fits(const DailyDay& day, const Level& level) {
    const int words = static_cast<int>(level.words.size());
    return static_cast<int>(level.letters.size()) == day.letters && words >= day.fewestWords && words <= day.mostWords;
}

}  // namespace

MadeDaily makeDaily(const LevelRules& rules, const std::vector<Level>& levels, std::uint64_t seed, int weeks) {
    MadeDaily made;
    std::set<std::string> taken;
    NearCopies copies;
    for (const Level& level : levels) {
        taken.insert(letterSet(level.letters));
        copies.add(level);
    }
    std::array<std::vector<const UsableWheel*>, kDaysAWeek> chosen;
    std::vector<std::vector<UsableWheel>> pools(8);  // by letter count, each made once
    for (int d = 0; d < kDaysAWeek; ++d) {
        const DailyDay& day = kDailyWeek[static_cast<std::size_t>(d)];
        std::vector<UsableWheel>& pool = pools[static_cast<std::size_t>(day.letters)];
        if (pool.empty()) pool = usableWheels(rules, day.letters, seed);
        std::vector<const UsableWheel*> fitting;
        for (const UsableWheel& c : pool)
            if (fits(day, c.level) && !taken.count(letterSet(c.level.letters))) fitting.push_back(&c);
        // The commonest words first, as the levels take them.
        std::sort(fitting.begin(), fitting.end(), [](const UsableWheel* a, const UsableWheel* b) {
            return a->rareness != b->rareness ? a->rareness < b->rareness : a->tieBreak < b->tieBreak;
        });
        std::vector<const UsableWheel*>& mine = chosen[static_cast<std::size_t>(d)];
        for (const UsableWheel* c : fitting) {
            if (static_cast<int>(mine.size()) == weeks) break;
            if (copies.copyOf(c->level)) continue;
            mine.push_back(c);
            copies.add(c->level);
            taken.insert(letterSet(c->level.letters));
        }
        if (static_cast<int>(mine.size()) < weeks)
            made.errors.push_back("only " + std::to_string(mine.size()) + " of " + std::to_string(weeks) + " " +
                                  kDayNames[d] + " wheels could be made");
        // Weeks in an order of the seed's, so the commonest wheels are spread over the years.
        std::sort(mine.begin(), mine.end(), [](const UsableWheel* a, const UsableWheel* b) { return a->tieBreak < b->tieBreak; });
    }
    std::size_t full = weeks;
    for (const auto& mine : chosen) full = std::min(full, mine.size());
    for (std::size_t w = 0; w < full; ++w)
        for (const auto& mine : chosen) made.days.push_back(mine[w]->level);

    made.notes = {
        "Made by: quillorn-levels daily content/levels.txt --seed " + std::to_string(seed) + " (see content/README.md).",
        "Line 1 is Monday 2026-12-28, each line the day after the line before; after the last line the cycle",
        "starts again, so a date's puzzle is the same everywhere. " + std::to_string(full) + " weeks, " +
            std::to_string(made.days.size()) + " wheels, by the levels' rules and",
        "none of them a level's letters or a near-copy of a level or another day. A week:"};
    for (int d = 0; d < kDaysAWeek; ++d) {
        const DailyDay& day = kDailyWeek[static_cast<std::size_t>(d)];
        made.notes.push_back("  " + std::string(kDayNames[d]) + ": " + std::to_string(day.letters) + " letters, " +
                             std::to_string(day.fewestWords) + " to " + std::to_string(day.mostWords) + " words");
    }
    return made;
}

std::string formatDaily(const std::vector<Level>& days, const std::vector<std::string>& notes) {
    std::string out = format(days, notes);
    // The pack's first line names levels; this file's names days.
    out.replace(0, out.find('\n'), "# Quillorn daily puzzles: one a line, \"WHEEL: WORDS\", a date's line by the date alone.");
    return out;
}

std::vector<Fault> auditDaily(const std::vector<Level>& days, const std::vector<Level>& levels, const LevelRules& rules) {
    std::vector<Fault> out = auditLevels(days, rules);
    if (days.size() % kDaysAWeek != 0)
        out.push_back({0, std::to_string(days.size()) + " wheels are not a whole number of weeks"});
    std::set<std::string> levelSets;
    NearCopies copies;
    for (const Level& level : levels) {
        levelSets.insert(letterSet(level.letters));
        copies.add(level);
    }
    std::set<std::string> daySets;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const Level& day = days[i];
        const std::string set = letterSet(day.letters);
        if (levelSets.count(set)) out.push_back({number, "wheel \"" + day.letters + "\" has the letters of a level"});
        if (!daySets.insert(set).second) out.push_back({number, "wheel \"" + day.letters + "\" has the letters of an earlier day"});
        if (const std::optional<std::size_t> level = copies.copyOf(day))
            out.push_back({number, "shares three quarters of its words or more with level " + std::to_string(*level + 1)});
        const int d = static_cast<int>(i % kDaysAWeek);
        const DailyDay& size = kDailyWeek[static_cast<std::size_t>(d)];
        if (!fits(size, day))
            out.push_back({number, std::string("is a ") + kDayNames[d] + " with " + std::to_string(day.letters.size()) +
                                       " letters and " + std::to_string(day.words.size()) + " words, not " +
                                       std::to_string(size.letters) + " letters and " + std::to_string(size.fewestWords) +
                                       " to " + std::to_string(size.mostWords) + " words"});
    }
    std::stable_sort(out.begin(), out.end(), [](const Fault& a, const Fault& b) { return a.level < b.level; });
    return out;
}

}  // namespace levelpack
