#pragma once
#include <cstdint>
#include <optional>

namespace eng {

/// The device's calendar date, as days since 1970-01-01 in its local time zone: what the player's own
/// calendar shows today. Unlike the game clock it follows the wall clock, so it may jump either way when
/// the device's clock is changed. The headless runner and the tests fix it to a date of their choice.
class Calendar {
public:
    std::int64_t today() const;
    /// From now on today() is `day`, whatever the wall clock says.
    void fix(std::int64_t day) { m_fixed = day; }

private:
    std::optional<std::int64_t> m_fixed;
};

}  // namespace eng
