#include "scenes/levelpack/PreviousWords.h"

#include <algorithm>
#include <charconv>

#include "scenes/levelpack/Lines.h"

namespace levelpack {

PreviousWords parsePreviousWords(std::string_view text) {
    PreviousWords out;
    forEachLine(text, [&out](std::string_view line, int lineNumber) {
        if (line.empty() || line.starts_with('#')) return;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const std::size_t colon = line.find(": ");
        int level = 0;
        const std::string_view number = line.substr(0, colon);
        const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), level);
        if (colon == std::string_view::npos || ec != std::errc{} || ptr != number.data() + number.size() || level < 1 ||
            number.starts_with('0')) {
            out.errors.push_back(where + "does not start with a level number and \": \"");
            return;
        }
        std::vector<std::string> words;
        std::string_view rest = line.substr(colon + 2);
        bool good = true;
        while (!rest.empty() && good) {
            const std::size_t space = rest.find(' ');
            const std::string_view word = rest.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
            good = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
            if (good) words.emplace_back(word);
        }
        if (!good || words.empty()) {
            out.errors.push_back(where + "level " + std::to_string(level) + " has no list of words in A-Z");
            return;
        }
        if (!out.byLevel.emplace(level, std::move(words)).second)
            out.errors.push_back(where + "level " + std::to_string(level) + " is given twice");
    });
    return out;
}

}  // namespace levelpack
