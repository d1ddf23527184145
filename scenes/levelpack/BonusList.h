#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// content/bonus-words.txt, every word a level accepts as a bonus word when its wheel spells it and the
// level does not hide it: '#' comment lines, then one lower-case word a-z a line, sorted, unique.
namespace levelpack {

class BonusList {
public:
    /// Reads the text format. A bad line (not a-z, empty, longer than kMaxLength) is reported in
    /// errors() and left out; lines out of order or repeated are reported and still work.
    static BonusList parse(std::string_view text);

    static constexpr std::size_t kMaxLength = 15;

    /// Whether the word, in capitals or not, is on the list.
    bool contains(std::string_view word) const;
    std::size_t size() const { return m_starts.size(); }
    const std::vector<std::string>& errors() const { return m_errors; }

private:
    std::string_view at(std::size_t offset) const;  // the word starting there

    std::string m_words;                 // every word, lower case, each followed by '\n'
    std::vector<std::uint32_t> m_starts;  // where each word starts in m_words, in sorted order
    std::vector<std::string> m_errors;   // "line N: ..."
};

}  // namespace levelpack
