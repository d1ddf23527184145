#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace eng {
class Scene;
}

namespace dailymenu {

/// Adds the daily button, the calendar button and the calendar card (Scripts/DailyCard.h) to the menu
/// scene, on its title bar; `open` loads the daily puzzle of a date (days since 1970-01-01), `words`
/// tells the number of words of a date's puzzle (read only when a lost record is rebuilt).
void add(eng::Scene& scene, std::function<void(std::int64_t)> open,
         std::function<std::optional<int>(std::int64_t)> words = {});

}  // namespace dailymenu
