#include "Scripts/DailyCard.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/levelpack/DailyPool.h"

namespace {

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

daily::Day firstOfMonth(daily::Day day) {
    levelpack::CivilDate date = levelpack::civilDate(day);
    date.day = 1;
    return levelpack::dayNumber(date);
}

daily::Day monthAfter(daily::Day first) {
    levelpack::CivilDate date = levelpack::civilDate(first);
    date.month = date.month == 12 ? 1 : date.month + 1;
    if (date.month == 1) ++date.year;
    return levelpack::dayNumber(date);
}

daily::Day monthBefore(daily::Day first) { return firstOfMonth(first - 1); }

}  // namespace

daily::Day DailyCard::today() const { return runtime().platform().calendar.today(); }

void DailyCard::start() {
    m_record = daily::load(runtime(), puzzleWords).record;
    const int s = streak();
    if (streakText) streakText->text = s == 0 ? "Play today" : "Streak " + std::to_string(s);
    if (card) card->setActive(false);
    showMonth(firstOfMonth(today()));
}

void DailyCard::dailyButton() {
    if (open) open(today());
}

void DailyCard::dailyCalendar() {
    showMonth(firstOfMonth(today()));
    if (card) card->setActive(true);
}

void DailyCard::calendarClose() {
    if (card) card->setActive(false);
}

bool DailyCard::showing() const { return card && card->activeInHierarchy(); }

void DailyCard::calendarPrev() {
    if (monthBefore(m_month) >= firstOfMonth(today() - (daily::kPlayableDays - 1))) showMonth(monthBefore(m_month));
}

void DailyCard::calendarNext() {
    if (monthAfter(m_month) <= today()) showMonth(monthAfter(m_month));
}

void DailyCard::calendarDay(int dayOfMonth) {
    const daily::Day day = m_month + dayOfMonth - 1;
    if (dayOfMonth < 1 || firstOfMonth(day) != m_month || !daily::playable(day, today())) return;
    if (open) open(day);
}

void DailyCard::showMonth(daily::Day first) {
    m_month = first;
    const levelpack::CivilDate date = levelpack::civilDate(first);
    if (monthText) monthText->text = std::string(kMonthNames[date.month - 1]) + " " + std::to_string(date.year);
    const int offset = levelpack::weekday(first);
    const daily::Day now = today();
    for (std::size_t i = 0; i < days.size(); ++i) {
        const daily::Day day = first + static_cast<daily::Day>(i);
        const bool inMonth = firstOfMonth(day) == first;
        eng::GameObject& object = days[i]->gameObject();
        object.setActive(inMonth);
        if (!inMonth) continue;
        const std::size_t cell = static_cast<std::size_t>(offset) + i;
        if (cell < cells.size()) object.setPosition(cells[cell]->position());
        const bool playable = daily::playable(day, now);
        days[i]->setInteractable(playable);
        if (eng::Text* label = object.getInChildren<eng::Text>(true)) {
            label->color = day == now ? eng::Color::hex(0x1b6fa3) : playable ? eng::Color::hex(0x23303d)
                                                                             : eng::Color::hex(0x23303d, 0.35f);
        }
        if (i < marks.size()) marks[i]->setActive(m_record.solved(day));
    }
    if (previous) previous->setActive(monthBefore(first) >= firstOfMonth(now - (daily::kPlayableDays - 1)));
    if (next) next->setActive(monthAfter(first) <= now);
}
