#include "scenes/DailyMenu.h"

#include <string>
#include <utility>

#include "Scripts/DailyCard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/TallScreen.h"
#include "scenes/Theme.h"

namespace dailymenu {

namespace {

namespace color = theme::color;

constexpr float kCenterX = theme::kScreenW / 2;
constexpr float kCell = 136.0f;     // a finger's width and a little between
constexpr float kGridTop = 640.0f;  // the first week's row
constexpr int kCardLayer = 25;      // over the list and the title bar, under the consent and save notes

}  // namespace

void add(eng::Scene& scene, std::function<void(std::int64_t)> open, std::function<std::optional<int>(std::int64_t)> words) {
    eng::GameObject& holder = eng::widgets::object(scene, nullptr, "dailyCard", {kCenterX, 960.0f, 0.0f});
    DailyCard& daily = holder.add<DailyCard>();
    daily.open = std::move(open);
    daily.puzzleWords = std::move(words);
    eng::GameObject* header = scene.find("header");

    // The title bar's left end, across from the settings cog: the daily button over the calendar's.
    eng::Button& button = eng::widgets::button(scene, header,
                                               {.name = "dailyButton",
                                                .at = {120.0f, 95.0f, 0.0f},
                                                .size = {200.0f, 120.0f},
                                                .sprite = &theme::button(),
                                                .onClick = [&daily] { daily.dailyButton(); }});
    eng::widgets::label(scene, &button.gameObject(),
                        {.name = "dailyTitle", .at = {120.0f, 76.0f, 0.0f}, .text = "Daily", .fontSize = 44.0f,
                         .color = color::inkLight, .size = {190.0f, 60.0f}});
    daily.streakText = &eng::widgets::label(scene, &button.gameObject(),
                                            {.name = "dailyStreak", .at = {120.0f, 124.0f, 0.0f}, .fontSize = 32.0f,
                                             .color = color::coin, .size = {190.0f, 44.0f}});
    eng::widgets::button(scene, header,
                         {.name = "dailyCalendar",
                          .at = {120.0f, 232.0f, 0.0f},
                          .size = {200.0f, 120.0f},
                          .sprite = &theme::buttonLight(),
                          .caption = "Calendar",
                          .onClick = [&daily] { daily.dailyCalendar(); },
                          .captionColor = color::ink,
                          .fontSize = 36.0f});

    // The card: a month of days over a shade that takes every press.
    eng::GameObject& card = eng::widgets::object(scene, nullptr, "calendarCard", {kCenterX, 960.0f, 0.0f});
    eng::widgets::layer(card, kCardLayer);
    tallscreen::follow(card, 0.5f);
    eng::widgets::blocker(scene, &card, theme::shade());
    eng::widgets::image(scene, &card,
                        {.name = "calendarPanel", .at = {kCenterX, 960.0f, 0.0f}, .size = {960.0f, 1200.0f},
                         .sprite = &theme::panel()});
    daily.monthText = &eng::widgets::label(scene, &card,
                                           {.name = "calendarMonth", .at = {kCenterX, 450.0f, 0.0f}, .fontSize = 60.0f,
                                            .color = color::ink, .size = {560.0f, 90.0f}});
    daily.previous = &eng::widgets::button(scene, &card,
                                           {.name = "calendarPrev", .at = {160.0f, 450.0f, 0.0f}, .size = {110.0f, 110.0f},
                                            .sprite = &theme::roundButton(), .caption = "<",
                                            .onClick = [&daily] { daily.calendarPrev(); }, .captionColor = color::inkLight})
                          .gameObject();
    daily.next = &eng::widgets::button(scene, &card,
                                       {.name = "calendarNext", .at = {920.0f, 450.0f, 0.0f}, .size = {110.0f, 110.0f},
                                        .sprite = &theme::roundButton(), .caption = ">",
                                        .onClick = [&daily] { daily.calendarNext(); }, .captionColor = color::inkLight})
                      .gameObject();
    const float left = kCenterX - 3 * kCell;
    const char* const weekdays[] = {"M", "T", "W", "T", "F", "S", "S"};
    for (int d = 0; d < 7; ++d)
        eng::widgets::label(scene, &card,
                            {.name = "calendarWeekday", .at = {left + static_cast<float>(d) * kCell, kGridTop - 100.0f, 0.0f},
                             .text = weekdays[d], .fontSize = 40.0f, .color = color::accentDark, .size = {kCell, 60.0f}});
    for (int i = 0; i < 42; ++i) {
        const eng::Vec3 at{left + static_cast<float>(i % 7) * kCell, kGridTop + static_cast<float>(i / 7) * kCell, 0.0f};
        daily.cells.push_back(&eng::widgets::object(scene, &card, "calendarCell", at));
    }
    for (int d = 1; d <= 31; ++d) {
        eng::Button& day = eng::widgets::button(scene, &card,
                                                {.name = "calendarDay" + std::to_string(d),
                                                 .at = daily.cells[static_cast<std::size_t>(d - 1)]->position(),
                                                 .size = {kCell - 10.0f, kCell - 10.0f},
                                                 .sprite = &theme::slot(),
                                                 .caption = std::to_string(d),
                                                 .onClick = [&daily, d] { daily.calendarDay(d); },
                                                 .captionColor = color::ink,
                                                 .fontSize = 44.0f});
        const eng::Vec3 at = day.gameObject().position();
        daily.marks.push_back(&eng::widgets::image(
            scene, &day.gameObject(),
            {.name = "calendarSolved", .at = at + eng::Vec3{36.0f, -36.0f, 0.0f}, .size = {48.0f, 48.0f},
             .sprite = &theme::starBadge()}));
        daily.days.push_back(&day);
    }
    eng::widgets::button(scene, &card,
                         {.name = "calendarClose", .at = {kCenterX, 1480.0f, 0.0f}, .size = {380.0f, 130.0f},
                          .sprite = &theme::button(), .caption = "Close", .onClick = [&daily] { daily.calendarClose(); }});
    daily.card = &card;
    card.setActive(false);
}

}  // namespace dailymenu
