#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/io/Log.h"
#include "scenes/LevelScene.h"
#include "scenes/levelpack/LevelPack.h"

namespace eng {
class Scene;
}

// The daily puzzles (content/daily.txt), read the first time one opens, not at start: the menu's first
// frame does without them, and the web page fetches the file after it. Also the date the next daily
// scene plays: the menu's calendar card picks one, else it is the device's today.
class DailyBook {
public:
    explicit DailyBook(std::filesystem::path file) : m_file(std::move(file)) {}

    /// The puzzle of the date `day` (days since 1970-01-01), or nullptr while the file cannot be read
    /// (said once to `log`; the next call tries again).
    const levelpack::Level* puzzleOf(std::int64_t day, const eng::Log& log);
    /// The number of words of that puzzle, or nullopt as puzzleOf.
    std::optional<int> wordsOf(std::int64_t day, const eng::Log& log);

    void choose(std::int64_t day) { m_chosen = day; }
    /// The date chosen for the scene being built, once; nullopt: today.
    std::optional<std::int64_t> takeChosen() { return std::exchange(m_chosen, std::nullopt); }

private:
    std::filesystem::path m_file;
    bool m_loaded = false;
    bool m_reported = false;
    levelpack::Pack m_pool;
    std::optional<std::int64_t> m_chosen;
};

namespace dailyscene {

inline constexpr const char* kName = "Daily";

/// The daily puzzle's scene: the level board on the wheel of the chosen date (or today), with its date
/// where a level shows its number and a share button on the win card; a card saying so, with a way back
/// to the menu, while the puzzles cannot be read.
void build(eng::Scene& scene, DailyBook& book, levelscene::MeaningLookup meanings, levelscene::BonusLookup bonusWords);

}  // namespace dailyscene
