#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Scripts/DailyRecord.h"
#include "engine/platform/ShareSheet.h"
#include "engine/scene/Script.h"

class LettersBoard;

namespace eng {
class GameObject;
class Runtime;
class Text;
}  // namespace eng

/// The daily puzzle's own part of its scene, beside the level board that plays its wheel: the date it
/// plays, the board's files for that date instead of a level's (daily-<date>.fun, daily-<date>-bonus.txt,
/// daily-<date>-hints.txt), the record of the dates solved (DailyRecord.h) and the share of a result.
/// Solving it counts the date, on the day itself for the streak; it opens no level and moves no
/// "whichLevel". Its words and bonus words pay ordinary coins through the board.
class DailyPuzzle : public eng::Script {
public:
    static constexpr std::string_view kObjectName = "dailyPuzzle";

    // --- set by the scene ---
    daily::Day day = 0;
    std::string wheel;  // its letters, sorted
    int wordCount = 0;
    daily::PuzzleWords puzzleWords;  // every date's, to rebuild a lost record from the dates' files
    eng::Text* dateText = nullptr;    // the top bar's label, where a level shows its number
    eng::Text* resultText = nullptr;  // the win card's line with the streak
    eng::Text* sharedNote = nullptr;  // says "Copied" once the result is on the clipboard

    void start() override;
    void update(float dtSec) override;

    /// Bound to the win card's share button: the result without a word of the puzzle, through the
    /// share prompt's path (the messaging app on Android, else the share sheet or the clipboard).
    void dailyShare();
    /// "Quillorn daily, 2027-01-05: 14 words, 3 bonus, no hints"
    std::string shareMessage() const;

    bool solved() const { return m_record.solved(day); }
    int streak() const;

    /// The daily puzzle running in rt's scene, if one is.
    static const DailyPuzzle* running(const eng::Runtime& rt);
    /// The board's files of the running scene when it is a daily puzzle's, or nullopt for a level.
    static std::optional<std::filesystem::path> progressFile(const eng::Runtime& rt);
    static std::optional<std::filesystem::path> bonusFile(const eng::Runtime& rt);
    static std::optional<std::filesystem::path> hintsFile(const eng::Runtime& rt);
    /// Whether `name` is one of the daily files the game writes in its data folder.
    static bool isOwnFile(std::string_view name);

private:
    void keep();
    void setAsideOtherWheel(const std::string& was);
    eng::Routine clearNote(eng::ShareResult result);

    LettersBoard* m_board = nullptr;
    daily::Record m_record;
    bool m_writable = true;
    bool m_watching = false;  // the first frame only notes whether a hint waits (one left from before)
    bool m_wasHinting = false;
    daily::Day m_openedOn = 0;  // the device's date when the scene opened
};
