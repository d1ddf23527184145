#include "scenes/levelpack/DailyPool.h"

#include "scenes/levelpack/ContentFile.h"

namespace levelpack {

namespace {

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

// Howard Hinnant's days_from_civil and civil_from_days: exact for every Gregorian date.
DayNumber dayNumber(const CivilDate& date) {
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (date.month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate civilDate(DayNumber day) {
    const std::int64_t z = day + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

int weekday(DayNumber day) {
    // 1970-01-01 was a Thursday (3).
    return static_cast<int>(((day + 3) % kDaysAWeek + kDaysAWeek) % kDaysAWeek);
}

std::optional<CivilDate> parseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t count) -> int {
        int n = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    const CivilDate date{number(0, 4), number(5, 2), number(8, 2)};
    if (date.year < kFirstYear || date.year > kLastYear || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > daysInMonth(date.year, date.month))
        return std::nullopt;
    return date;
}

std::string formatDate(const CivilDate& date) {
    char text[16];
    const auto two = [](int n) { return static_cast<char>('0' + n % 10); };
    int y = date.year;
    for (int i = 3; i >= 0; --i, y /= 10) text[i] = two(y);
    text[4] = '-';
    text[5] = two(date.month / 10);
    text[6] = two(date.month);
    text[7] = '-';
    text[8] = two(date.day / 10);
    text[9] = two(date.day);
    return std::string(text, 10);
}

std::size_t dailyIndex(DayNumber day, std::size_t size) {
    if (size == 0) return 0;
    const auto n = static_cast<std::int64_t>(size);
    return static_cast<std::size_t>(((day - kDailyEpoch) % n + n) % n);
}

Pack parseDaily(std::string_view text) {
    Pack pack = parse(text);
    if (pack.faults.empty() && pack.levels.size() % kDaysAWeek != 0)
        pack.faults.push_back({0, "the daily puzzles are " + std::to_string(pack.levels.size()) +
                                      " wheels, not a whole number of weeks"});
    return pack;
}

Pack loadDaily(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = readContentFile(file, error);
    if (!text) return Pack{{}, {{0, error}}};
    return parseDaily(*text);
}

}  // namespace levelpack
