#include "tools/levelmaker/NearCopies.h"

#include <algorithm>
#include <map>
#include <set>

namespace levelpack {

namespace {

bool shareTooMuch(std::size_t shared, std::size_t a, std::size_t b) {
    const std::size_t all = a + b - shared;
    return all > 0 && shared * 4 >= all * 3;
}

}  // namespace

bool nearCopies(const Level& a, const Level& b) {
    const std::set<std::string> words(a.words.begin(), a.words.end());
    std::set<std::string> seen;
    std::size_t shared = 0;
    for (const std::string& w : b.words)
        if (words.count(w) && seen.insert(w).second) ++shared;
    return shareTooMuch(shared, words.size(), std::set<std::string>(b.words.begin(), b.words.end()).size());
}

std::vector<std::size_t> NearCopies::copiesOf(const Level& candidate) const {
    std::map<std::size_t, std::size_t> shared;  // level -> words in common, in the order levels were added
    const std::set<std::string> words(candidate.words.begin(), candidate.words.end());
    for (const std::string& w : words)
        if (const auto it = m_byWord.find(w); it != m_byWord.end())
            for (std::size_t level : it->second) ++shared[level];
    std::vector<std::size_t> out;
    for (const auto& [level, count] : shared)
        if (shareTooMuch(count, words.size(), m_sizes[level])) out.push_back(level);
    return out;
}

std::optional<std::size_t> NearCopies::copyOf(const Level& candidate) const {
    const std::vector<std::size_t> all = copiesOf(candidate);
    if (all.empty()) return std::nullopt;
    return all.front();
}

void NearCopies::add(const Level& level) {
    const std::set<std::string> words(level.words.begin(), level.words.end());
    for (const std::string& w : words) m_byWord[w].push_back(m_sizes.size());
    m_sizes.push_back(words.size());
}

std::vector<std::pair<std::size_t, std::size_t>> nearCopyPairs(const std::vector<Level>& levels) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    NearCopies taken;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (std::size_t j : taken.copiesOf(levels[i])) out.emplace_back(j, i);
        taken.add(levels[i]);
    }
    return out;
}

}  // namespace levelpack
