#include "scenes/levelpack/BonusList.h"

#include <algorithm>
#include <array>

namespace levelpack {

BonusList BonusList::parse(std::string_view text) {
    BonusList list;
    list.m_words.reserve(text.size());
    std::size_t lineNumber = 0;
    bool sorted = true;
    std::string_view previous;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.starts_with('#')) continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (line.empty() || line.size() > kMaxLength ||
            !std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
            list.m_errors.push_back(where + "\"" + std::string(line.substr(0, 40)) + "\" is not a word in a-z");
            continue;
        }
        if (!previous.empty() && line <= previous) {
            list.m_errors.push_back(where + "\"" + std::string(line) + "\" is out of order");
            sorted = false;
        }
        previous = line;
        list.m_starts.push_back(static_cast<std::uint32_t>(list.m_words.size()));
        list.m_words.append(line);
        list.m_words.push_back('\n');
    }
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
