#pragma once
#include <functional>
#include <vector>

#include "Scripts/DailyRecord.h"
#include "engine/scene/Script.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

/// The menu's way to the daily puzzles: the daily button (dailyButton), which opens today's puzzle and
/// shows the streak, and the calendar card (dailyCalendar opens it), a month of days with the solved ones
/// marked, where today and the 29 days before it open their puzzle. A day solved later is marked too but
/// adds nothing to the streak. The months shown are the ones those 30 days fall in.
class DailyCard : public eng::Script {
public:
    // --- set by the scene ---
    std::function<void(daily::Day)> open;  // loads the daily scene on that date
    daily::PuzzleWords puzzleWords;         // to rebuild a lost record from the dates' files
    eng::Text* streakText = nullptr;        // on the daily button
    eng::GameObject* card = nullptr;        // the calendar card, hidden until asked for
    eng::Text* monthText = nullptr;
    std::vector<eng::Button*> days;         // calendarDay1 … calendarDay31, by day of the month
    std::vector<eng::GameObject*> marks;    // each day's solved mark
    std::vector<eng::GameObject*> cells;    // the 42 places of the month's grid, Monday first
    eng::GameObject* previous = nullptr;    // calendarPrev and calendarNext, shown while a month is there
    eng::GameObject* next = nullptr;

    void start() override;

    // --- bound to the buttons ---
    void dailyButton();
    void dailyCalendar();
    void calendarClose();
    void calendarPrev();
    void calendarNext();
    void calendarDay(int dayOfMonth);

    daily::Day today() const;
    int streak() const { return m_record.streak(today()); }
    const daily::Record& record() const { return m_record; }
    bool showing() const;
    /// The month on the card: its first day.
    daily::Day shownMonth() const { return m_month; }

private:
    void showMonth(daily::Day firstDay);

    daily::Record m_record;
    daily::Day m_month = 0;
};
