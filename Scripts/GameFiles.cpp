#include "Scripts/GameFiles.h"

#include <algorithm>
#include <string>

#include "Scripts/DailyPuzzle.h"
#include "Scripts/WordListMigration.h"

namespace gamefiles {

int levelIndexIn(std::string_view name, std::string_view prefix, std::string_view suffix) {
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) return -1;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(std::string(digits));
}

bool isOwnFile(std::string_view name) {
    if (name == kSettings || name == kSettingsPrevious || name == wordlists::kJournalName) return true;
    if (DailyPuzzle::isOwnFile(name)) return true;
    struct PerLevel {
        std::string_view prefix, suffix;
    };
    static constexpr PerLevel kPerLevel[] = {{"player", ".fun"}, {"bonus", ".txt"}, {"hints", ".txt"}};
    return std::any_of(std::begin(kPerLevel), std::end(kPerLevel),
                       [name](const PerLevel& f) { return levelIndexIn(name, f.prefix, f.suffix) >= 0; });
}

}  // namespace gamefiles
