#include "scenes/levelpack/BonusList.h"

#include <algorithm>
#include <array>

#include "scenes/levelpack/Lines.h"

namespace levelpack {

BonusList BonusList::parse(std::string_view text) {
    BonusList list;
    list.m_words.reserve(text.size());
    bool sorted = true;
    std::string_view previous;
    forEachLine(text, [&](std::string_view line, int lineNumber) {
        if (line.starts_with('#')) return;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (line.empty() || line.size() > kMaxLength ||
            !std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
            list.m_errors.push_back(where + "\"" + std::string(line.substr(0, 40)) + "\" is not a word in a-z");
            return;
        }
        if (!previous.empty() && line <= previous) {
            list.m_errors.push_back(where + "\"" + std::string(line) + "\" is out of order");
            sorted = false;
        }
        previous = line;
        list.m_starts.push_back(static_cast<std::uint32_t>(list.m_words.size()));
        list.m_words.append(line);
        list.m_words.push_back('\n');
    });
    if (!sorted)
        std::sort(list.m_starts.begin(), list.m_starts.end(),
                  [&list](std::uint32_t a, std::uint32_t b) { return list.at(a) < list.at(b); });
    return list;
}

std::string_view BonusList::at(std::size_t offset) const {
    const std::string_view rest = std::string_view(m_words).substr(offset);
    return rest.substr(0, rest.find('\n'));
}

bool BonusList::contains(std::string_view word) const {
    if (word.empty() || word.size() > kMaxLength) return false;
    std::array<char, kMaxLength> lower{};
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view key(lower.data(), word.size());
    const auto it = std::lower_bound(m_starts.begin(), m_starts.end(), key,
                                     [this](std::uint32_t start, std::string_view k) { return at(start) < k; });
    return it != m_starts.end() && at(*it) == key;
}

}  // namespace levelpack
