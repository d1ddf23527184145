#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace levelpack {

// Finds every word a wheel can spell. Words are filed under their letters sorted and packed into a 64-bit
// key, so a wheel of n letters needs at most 2^n - 1 look-ups (127 for seven), one per sub-multiset.
class WordIndex {
public:
    // Five bits a letter: a key holds at most twelve letters, far more than any wheel.
    static constexpr std::size_t kMaxLetters = 12;

    // Letters in any order and case; nothing for a non-letter or more than kMaxLetters letters.
    static std::optional<std::uint64_t> key(std::string_view letters);

    // Lowercase a-z words only; others, and longer ones than kMaxLetters, are skipped. Adding twice is harmless.
    void add(std::string_view word);

    // Every word spelled from the wheel's letters, each letter used at most once, at least minLength long;
    // lowercase, in game order (shorter first, then alphabetical).
    std::vector<std::string> traceable(std::string_view wheel, std::size_t minLength = 1) const;

    std::size_t size() const { return m_words.size(); }

private:
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_byKey;
    std::vector<std::string> m_words;
};

}  // namespace levelpack
