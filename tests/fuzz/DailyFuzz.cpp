// Feeds arbitrary bytes to the readers of the daily puzzles: the record of the dates played (daily.txt
// in the data folder, with the wheels played) and the date in it. Each must be exact: a record the reader accepts, its writer
// gives back byte for byte, and says why whenever it refuses; a date it reads is written back as read,
// and its day number reads back as the same date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Scripts/DailyRecord.h"
#include "scenes/levelpack/DailyPool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<daily::Record> record = daily::decode(text, why);
    if (record.has_value() == !why.empty()) std::abort();
    if (record) {
        if (daily::encode(*record) != text) std::abort();
        // The streak never exceeds the days solved, whatever today is.
        const daily::Day today = record->days.empty() ? 0 : record->days.rbegin()->first;
        if (record->streak(today) > static_cast<int>(record->solvedDays().size())) std::abort();
    }
    if (const std::optional<levelpack::CivilDate> date = levelpack::parseDate(text.substr(0, 10))) {
        if (levelpack::formatDate(*date) != text.substr(0, 10)) std::abort();
        if (levelpack::civilDate(levelpack::dayNumber(*date)) != *date) std::abort();
    }
    return 0;
}
