#include "Scripts/DailyRecord.h"

#include <algorithm>
#include <charconv>

#include "engine/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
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

Loaded fromBytes(const std::optional<std::vector<std::uint8_t>>& bytes, const std::filesystem::path& file,
                 const eng::Log& log) {
    std::string why = "it cannot be read or is too large";
    if (bytes) {
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        if (std::optional<Record> record = decode(text, why)) return {std::move(*record), true};
    }
    std::string line = "Daily puzzles file " + file.string() + " is damaged (" + why + ")";
    const std::optional<std::filesystem::path> aside = eng::moveAside(file);
    if (aside)
        line += "; kept as " + aside->string() + " and the daily puzzles start with no date played";
    else
        line += "; it could not be moved aside, so it stays untouched and the daily puzzles play without saving";
    log.write(line);
    return {{}, aside.has_value()};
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

Loaded load(const eng::Runtime& rt) {
    const std::filesystem::path file = filePath(rt.appDataDir());
    if (const std::vector<std::uint8_t>* waiting = rt.saves().pending(file)) return fromBytes(*waiting, file, rt.platform().log);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
    return fromBytes(eng::readWholeFile(file, kMaxFileBytes), file, rt.platform().log);
}

void save(eng::Runtime& rt, const Record& record) {
    const std::string text = encode(record);
    rt.saves().put(filePath(rt.appDataDir()), std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace daily
