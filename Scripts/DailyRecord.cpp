#include "Scripts/DailyRecord.h"

#include <algorithm>
#include <charconv>

#include "engine/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "Scripts/ProgressFile.h"
#include "scenes/levelpack/DailyPool.h"

namespace daily {

namespace {

const char* stateName(State s) {
    switch (s) {
        case State::solved: return "solved";
        case State::late: return "late";
        case State::playing: break;
    }
    return "playing";
}

std::optional<State> stateNamed(std::string_view name) {
    if (name == "solved") return State::solved;
    if (name == "late") return State::late;
    if (name == "playing") return State::playing;
    return std::nullopt;
}

// The record in the bytes, or nullopt with `why` set.
std::optional<Record> fromBytes(const std::optional<std::vector<std::uint8_t>>& bytes, std::string& why) {
    why = "it cannot be read or is too large";
    if (!bytes) return std::nullopt;
    return decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), why);
}

// "3 dates, 2 of them solved"
std::string counted(const Record& record) {
    const std::size_t solved = record.solvedDays().size(), all = record.days.size();
    return std::to_string(all) + (all == 1 ? " date, " : " dates, ") + std::to_string(solved) + " of them solved";
}

// The date in a date's progress file name, "daily-YYYY-MM-DD.fun".
std::optional<Day> progressFileDay(std::string_view name) {
    constexpr std::string_view kPrefix = "daily-", kSuffix = ".fun";
    constexpr std::size_t kDate = 10;
    if (name.size() != kPrefix.size() + kDate + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return std::nullopt;
    const std::optional<levelpack::CivilDate> date = levelpack::parseDate(name.substr(kPrefix.size(), kDate));
    if (!date) return std::nullopt;
    return levelpack::dayNumber(*date);
}

}  // namespace

bool Record::solved(Day day) const {
    const auto it = days.find(day);
    return it != days.end() && it->second.state != State::playing;
}

std::vector<Day> Record::solvedDays() const {
    std::vector<Day> out;
    for (const auto& [day, entry] : days)
        if (entry.state != State::playing) out.push_back(day);
    return out;
}

int Record::streak(Day today) const {
    auto onTheDay = [this](Day d) {
        const auto it = days.find(d);
        return it != days.end() && it->second.state == State::solved;
    };
    Day from = onTheDay(today) ? today : today - 1;
    int run = 0;
    while (onTheDay(from - run)) ++run;
    return run;
}

void Record::solve(Day day, Day today) {
    DayEntry& entry = days[day];
    if (entry.state == State::playing) entry.state = day == today ? State::solved : State::late;
}

bool Record::play(Day day, std::string_view wheel) {
    DayEntry& entry = days[day];
    if (entry.wheel == wheel) return false;
    entry.wheel = std::string(wheel);
    return true;
}

void Record::hintUsed(Day day) {
    DayEntry& entry = days[day];
    if (entry.hints < 999) ++entry.hints;
}

bool playable(Day day, Day today) { return day <= today && day > today - kPlayableDays; }

std::string encode(const Record& record) {
    std::string text;
    for (const auto& [day, entry] : record.days)
        text += levelpack::formatDate(day) + " " + stateName(entry.state) + " " + std::to_string(entry.hints) +
                (entry.wheel.empty() ? "" : " " + entry.wheel) + "\n";
    return text;
}

std::optional<Record> decode(std::string_view text, std::string& why) {
    Record record;
    int number = 0;
    std::optional<Day> last;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string where = "line " + std::to_string(number);
        if (end == std::string_view::npos) {
            why = where + " does not end";
            return std::nullopt;
        }
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const std::size_t first = line.find(' '), second = line.find(' ', first == std::string_view::npos ? first : first + 1);
        if (first == std::string_view::npos || second == std::string_view::npos) {
            why = where + " is not \"date state hints\"";
            return std::nullopt;
        }
        const std::optional<levelpack::CivilDate> date = levelpack::parseDate(line.substr(0, first));
        const std::optional<State> state = stateNamed(line.substr(first + 1, second - first - 1));
        std::string_view digits = line.substr(second + 1);
        // The wheel's letters, sorted, after the hints; a line may go without them.
        std::string_view wheel;
        if (const std::size_t third = digits.find(' '); third != std::string_view::npos) {
            wheel = digits.substr(third + 1);
            digits = digits.substr(0, third);
            if (wheel.empty() || wheel.size() > kMaxWheel ||
                wheel.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string_view::npos ||
                !std::is_sorted(wheel.begin(), wheel.end())) {
                why = where + " has no wheel of letters";
                return std::nullopt;
            }
        }
        int hints = -1;
        const auto [at, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), hints);
        if (!date) {
            why = where + " has no date";
            return std::nullopt;
        }
        if (!state) {
            why = where + " has no state";
            return std::nullopt;
        }
        const bool plainDigits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (!plainDigits || ec != std::errc{} || at != digits.data() + digits.size() || digits.size() > 3 ||
            (digits.size() > 1 && digits[0] == '0')) {
            why = where + " has no count of hints";
            return std::nullopt;
        }
        const Day day = levelpack::dayNumber(*date);
        if (last && day <= *last) {
            why = where + " is out of date order";
            return std::nullopt;
        }
        last = day;
        record.days[day] = {*state, hints, std::string(wheel)};
    }
    return record;
}

std::filesystem::path filePath(const std::filesystem::path& dataDir) { return dataDir / kFileName; }

std::optional<Record> rebuild(const eng::Runtime& rt, const PuzzleWords& words) {
    Record record;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(rt.appDataDir(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<Day> day = progressFileDay(it->path().filename().string());
        if (!day) continue;
        const std::optional<std::vector<bool>> flags = progress::foundFlags(rt, it->path());
        if (!flags || std::find(flags->begin(), flags->end(), true) == flags->end()) continue;
        const std::optional<int> count = words ? words(*day) : std::nullopt;
        if (!count) return std::nullopt;
        const auto n = static_cast<std::size_t>(std::max(*count, 0));
        // A word found past the puzzle's words: not a file of this date's puzzle.
        if (n > flags->size() || std::find(flags->begin() + static_cast<std::ptrdiff_t>(n), flags->end(), true) != flags->end())
            continue;
        const bool all = n > 0 && std::find(flags->begin(), flags->begin() + static_cast<std::ptrdiff_t>(n), false) ==
                                      flags->begin() + static_cast<std::ptrdiff_t>(n);
        record.days[*day] = {all ? State::solved : State::playing, 0, ""};
    }
    return record;
}

Loaded load(eng::Runtime& rt, const PuzzleWords& words) {
    const std::filesystem::path file = filePath(rt.appDataDir());
    const eng::Log& log = rt.platform().log;
    std::string why;
    std::string line;
    if (const std::vector<std::uint8_t>* waiting = rt.saves().pending(file)) {
        if (std::optional<Record> record = fromBytes(*waiting, why)) return {std::move(*record), true};
    } else if (std::error_code ec; !std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        // No record: nothing played yet, unless the dates' own files say otherwise.
        why.clear();
    } else if (std::optional<Record> record = fromBytes(eng::readWholeFile(file, kMaxFileBytes), why)) {
        return {std::move(*record), true};
    }
    if (!why.empty()) {
        line = "Daily puzzles file " + file.string() + " is damaged (" + why + ")";
        const std::optional<std::filesystem::path> aside = eng::moveAside(file);
        if (!aside) {
            log.write(line + "; it could not be moved aside, so it stays untouched and the daily puzzles play without saving");
            return {{}, false};
        }
        line += "; kept as " + aside->string();
    }
    std::optional<Record> rebuilt = rebuild(rt, words);
    if (rebuilt && !rebuilt->days.empty()) {
        save(rt, *rebuilt);
        log.write((line.empty() ? "Daily puzzles file " + file.string() + " is missing" : line) +
                  "; rebuilt from the dates' own files: " + counted(*rebuilt));
        return {std::move(*rebuilt), true};
    }
    if (!line.empty())
        log.write(line + (rebuilt ? " and the daily puzzles start with no date played"
                                  : "; the dates' own files are read again once the daily puzzles can be read"));
    return {};
}

void save(eng::Runtime& rt, const Record& record) {
    const std::string text = encode(record);
    rt.saves().put(filePath(rt.appDataDir()), std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace daily
