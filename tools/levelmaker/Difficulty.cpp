/*
 * Scores levels by adding up word efforts, where an effort is the count of letters after the first
 * times a weight from 2 to 4 looked up in the lexicon.
 */
#include "tools/levelmaker/Difficulty.h"

namespace levelpack {

namespace {

// 2, 3 or 4 by the smallest SCOWL size that lists the word.
int uncommonness(const std::string& lower, const Lexicon& lexicon) {
    // Settled before the look-up, since familiar holds only longer words and a miss there weighs
    // 4.
    if (lower.size() <= 2) return 2;
    const auto it = lexicon.familiar.find(lower);
    if (it == lexicon.familiar.end()) return 4;
    return it->second <= 10 ? 2 : it->second <= 20 ? 3 : 4;
}

}  // namespace

int wordEffort(std::string_view word, const Lexicon& lexicon) {
    if (word.empty()) return 0;
    const std::string lower = toLower(word);
    // A five-letter word first listed at size 20 gives 4 * 3 = 12.
    return static_cast<int>(lower.size() - 1) * uncommonness(lower, lexicon);
}

int difficulty(const Level& level, const Lexicon& lexicon) {
    int total = 0;
    for (const std::string& word : level.words) total += wordEffort(word, lexicon);
    return total;
}

std::vector<int> difficulties(const std::vector<Level>& levels, const Lexicon& lexicon) {
    std::vector<int> out;
    out.reserve(levels.size());
    for (const Level& level : levels) out.push_back(difficulty(level, lexicon));
    return out;
}

}  // namespace levelpack
