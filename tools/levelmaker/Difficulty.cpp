#include "tools/levelmaker/Difficulty.h"

#include <algorithm>
#include <cmath>

#include "tools/levelmaker/WordRanks.h"

namespace levelpack {

int uncommonness(std::string_view word, const Lexicon& lexicon) {
    const std::string lower = toLower(word);
    if (lower.size() <= 2) return 20;
    if (lexicon.ranks.empty()) {
        // No ranks: SCOWL's sizes stand in for them.
        const auto it = lexicon.familiar.find(lower);
        if (it == lexicon.familiar.end()) return 40;
        return it->second <= 10 ? 20 : it->second <= 20 ? 30 : 40;
    }
    const int rank = lexicon.effectiveRank(lower);
    if (rank <= 0) return 40;
    const double share = std::log(static_cast<double>(rank) / kCommonRank) / std::log(static_cast<double>(kFamiliarRank) / kCommonRank);
    return 20 + static_cast<int>(std::lround(20 * std::clamp(share, 0.0, 1.0)));
}

int wordEffort(std::string_view word, const Lexicon& lexicon) {
    if (word.empty()) return 0;
    return static_cast<int>(word.size() - 1) * uncommonness(word, lexicon);
}

int difficulty(const Level& level, const Lexicon& lexicon) {
    int total = 0;
    for (const std::string& word : level.words) total += wordEffort(word, lexicon);
    return (total + 5) / 10;
}

std::vector<int> difficulties(const std::vector<Level>& levels, const Lexicon& lexicon) {
    std::vector<int> out;
    out.reserve(levels.size());
    for (const Level& level : levels) out.push_back(difficulty(level, lexicon));
    return out;
}

}  // namespace levelpack
