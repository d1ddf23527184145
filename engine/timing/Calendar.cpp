#include "engine/timing/Calendar.h"

#include <chrono>
#include <ctime>

namespace eng {

std::int64_t Calendar::today() const {
    if (m_fixed) return *m_fixed;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return static_cast<std::int64_t>(now / 86400);
    const std::chrono::year_month_day date{std::chrono::year{local.tm_year + 1900},
                                           std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                           std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

}  // namespace eng
