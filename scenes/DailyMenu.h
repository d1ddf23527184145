#pragma once
#include <cstdint>
#include <functional>

namespace eng {
class Scene;
}

namespace dailymenu {

/// Adds the daily button, the calendar button and the calendar card (Scripts/DailyCard.h) to the menu
/// scene, on its title bar; `open` loads the daily puzzle of a date (days since 1970-01-01).
void add(eng::Scene& scene, std::function<void(std::int64_t)> open);

}  // namespace dailymenu
