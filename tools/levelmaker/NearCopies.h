#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "scenes/levelpack/LevelPack.h"

// Two levels are near-copies when they share three quarters of all their words or more (775 being 699
// less one word): a player meets the same puzzle twice. The level maker keeps every pair apart.
namespace levelpack {

// shared words * 4 >= words of either (counted once) * 3
bool nearCopies(const Level& a, const Level& b);

// The levels taken so far, filed by word, so a candidate is compared only with levels it shares a word with.
class NearCopies {
public:
    // The index (in the order added) of the first level the candidate is a near-copy of.
    std::optional<std::size_t> copyOf(const Level& candidate) const;
    std::vector<std::size_t> copiesOf(const Level& candidate) const;  // all of them, in order
    void add(const Level& level);

private:
    std::vector<std::size_t> m_sizes;
    std::unordered_map<std::string, std::vector<std::size_t>> m_byWord;
};

// Every pair of near-copies among the levels, as 0-based indexes, the earlier first.
std::vector<std::pair<std::size_t, std::size_t>> nearCopyPairs(const std::vector<Level>& levels);

}  // namespace levelpack
