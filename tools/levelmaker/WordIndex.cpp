/*
 * Files words under a key that anagrams share, then answers a wheel by building the key of each
 * letter subset and collecting the words filed there. Adding and searching must sort and pack
 * letters identically, or look-ups miss. Words are stored once, and the key map holds their
 * positions in that list.
 */
#include "tools/levelmaker/WordIndex.h"

#include <algorithm>
#include <bit>

#include "scenes/levelpack/LevelPack.h"

namespace levelpack {

namespace {

// Codes run from 1 to 26, so 0 is free to mean "not a letter" and "a" (1) packs differently from
// "aa" (33).
int letterCode(char c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    return 0;
}

}  // namespace

std::optional<std::uint64_t> WordIndex::key(std::string_view letters) {
    if (letters.size() > kMaxLetters) return std::nullopt;
    std::vector<int> codes;
    codes.reserve(letters.size());
    for (char c : letters) {
        const int code = letterCode(c);
        if (code == 0) return std::nullopt;
        codes.push_back(code);
    }
    std::sort(codes.begin(), codes.end());
    std::uint64_t packed = 0;
    // "tab" and "bat" both sort to 1, 2, 20 and pack to 1108.
    for (int code : codes) packed = (packed << 5) | static_cast<std::uint64_t>(code);
    return packed;
}

void WordIndex::add(std::string_view word) {
    if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return;
    const std::optional<std::uint64_t> k = key(word);
    if (!k) return;
    std::vector<std::size_t>& ids = m_byKey[*k];
    // Equal words have equal keys, so checking this one bucket finds a duplicate.
    for (std::size_t id : ids)
        if (m_words[id] == word) return;
    // The id is the word's coming index, so it is taken before the word is appended.
    ids.push_back(m_words.size());
    m_words.emplace_back(word);
}

std::vector<std::string> WordIndex::traceable(std::string_view wheel, std::size_t minLength) const {
    std::vector<std::string> out;
    if (wheel.size() > kMaxLetters) return out;
    std::vector<int> codes;
    for (char c : wheel) {
        const int code = letterCode(c);
        if (code == 0) return out;
        codes.push_back(code);
    }
    std::sort(codes.begin(), codes.end());

    // Picking letters from the sorted wheel in order keeps each sub-key sorted; a wheel with a repeated
    // letter reaches the same sub-multiset by several masks, so keys are deduplicated before the look-up.
    const std::uint32_t masks = 1u << codes.size();
    std::vector<std::uint64_t> keys;
    keys.reserve(masks);
    // Starting at 1 skips the empty subset; an empty wheel yields nothing.
    for (std::uint32_t mask = 1; mask < masks; ++mask) {
        if (static_cast<std::size_t>(std::popcount(mask)) < minLength) continue;
        std::uint64_t packed = 0;
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (mask & (1u << i)) packed = (packed << 5) | static_cast<std::uint64_t>(codes[i]);
        keys.push_back(packed);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    for (std::uint64_t k : keys) {
        const auto it = m_byKey.find(k);
        if (it == m_byKey.end()) continue;
        for (std::size_t id : it->second) out.push_back(m_words[id]);
    }
    sortForGame(out);
    return out;
}

}  // namespace levelpack
