#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Log;
class Runtime;
}  // namespace eng

// What the player did with the daily puzzles, apart from the levels: "daily.txt" in the app data
// folder, one played date a line, in date order:
//   "2027-01-05 solved 0 EHLLS"   solved on the day itself, with no hint, on the wheel of E H L L S
//   "2027-01-03 late 2 ACT"       solved on a later day (from the calendar card), after two hints
//   "2027-01-06 playing 1 EEFL"   begun, one hint bought, not solved yet
// The wheel's letters tell whether the date's files belong to the puzzle the date has now: a remade
// content/daily.txt may give a date another wheel.
// Each date's found words, bonus words and opened letters are in files of its own (DailyFiles.h). The
// streak is never stored: it is counted from the dates solved on the day, so a clock turned back or
// forward can never spoil it.
namespace daily {

using Day = std::int64_t;  // days since 1970-01-01, as levelpack::DayNumber

inline constexpr std::string_view kFileName = "daily.txt";
// Days back from today whose puzzle the calendar card opens: today and the 29 before it.
inline constexpr int kPlayableDays = 30;
// Ten thousand years of dates are some 400 KB; anything larger is not ours.
inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;
inline constexpr std::size_t kMaxWheel = 15;

enum class State { playing, solved, late };

struct DayEntry {
    State state = State::playing;
    int hints = 0;
    std::string wheel;  // the letters played that day, sorted ("EEFL"); empty: not known
    bool operator==(const DayEntry&) const = default;
};

struct Record {
    std::map<Day, DayEntry> days;
    bool operator==(const Record&) const = default;

    bool solved(Day day) const;
    /// Every solved date (on the day or later), earliest first.
    std::vector<Day> solvedDays() const;
    /// The days in a row solved on the day, up to today, or up to yesterday while today is still open.
    /// A missed day or one solved only later ends the row; dates after today are not counted.
    int streak(Day today) const;
    /// The puzzle of `day` is solved while today is `today`: on the day itself it counts for the streak,
    /// later it does not. A date solved before stays as it was.
    void solve(Day day, Day today);
    void hintUsed(Day day);
    /// The puzzle of `day` is played on the wheel of these sorted letters; false when that was known.
    bool play(Day day, std::string_view wheel);
};

/// Whether the calendar card opens the puzzle of `day`: today or one of the kPlayableDays - 1 before.
bool playable(Day day, Day today);

std::string encode(const Record& record);
/// The record in the text, or nullopt with `why` set when it is not a file the game writes: every line
/// "YYYY-MM-DD state hints [WHEEL]", a real date, dates rising, hints 0 to 999, the wheel's letters
/// sorted capitals.
std::optional<Record> decode(std::string_view text, std::string& why);

std::filesystem::path filePath(const std::filesystem::path& dataDir);

struct Loaded {
    Record record;
    /// False when the file is damaged and could not be moved aside: it stays as it is, unsaved over.
    bool writable = true;
};
/// The number of words of the puzzle of a date, or nullopt while the daily puzzles cannot be read.
using PuzzleWords = std::function<std::optional<int>(Day)>;
/// The dates the files of each date in `dataDir` show played ("daily-<date>.fun"): every word of the
/// date's puzzle found is a date solved, some found a date being played. The files cannot tell when a
/// date was solved, so it counts as solved on the day, for the streak; nor the hints bought, so none,
/// nor the wheel, so it is noted at the next play. A date's file that is not a whole record is not
/// counted. Nullopt when a date shows play and `words` cannot give its number of words.
std::optional<Record> rebuild(const eng::Runtime& rt, const PuzzleWords& words);
/// The record, the save waiting in the queue first. No file: nothing played yet. A damaged one is
/// logged, moved aside ("daily.txt.damaged") and the record starts empty. Either way, when the dates'
/// own files show play, the record is rebuilt from them (rebuild) and saved at once.
Loaded load(eng::Runtime& rt, const PuzzleWords& words = {});
/// Hands the file to the save queue, written atomically at the end of the frame.
void save(eng::Runtime& rt, const Record& record);

}  // namespace daily
