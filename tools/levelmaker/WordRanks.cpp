#include "tools/levelmaker/WordRanks.h"

#include <algorithm>
#include <charconv>

#include "scenes/levelpack/Lines.h"

namespace levelpack {

std::vector<std::string> wordsOfPopularList(std::string_view text, std::string& error) {
    std::vector<std::string> out;
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
        error = "no [...] list of words";
        return out;
    }
    std::string_view list = text.substr(open + 1, close - open - 1);
    while (true) {
        const std::size_t begin = list.find('\'');
        if (begin == std::string_view::npos) break;
        const std::size_t end = list.find('\'', begin + 1);
        if (end == std::string_view::npos) {
            error = "a word's quote is never closed";
            return {};
        }
        out.emplace_back(list.substr(begin + 1, end - begin - 1));
        list.remove_prefix(end + 1);
    }
    if (out.empty()) error = "the list holds no words";
    return out;
}

std::map<std::string, int> parseRanks(std::string_view text, std::vector<std::string>& errors) {
    std::map<std::string, int> out;
    forEachLine(text, [&](std::string_view line, int lineNumber) {
        if (line.empty() || line.front() == '#') return;
        const std::size_t space = line.find(' ');
        int rank = 0;
        const std::string_view number = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), rank);
        const std::string_view word = line.substr(0, space);
        const bool letters = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (!letters || ec != std::errc{} || ptr != number.data() + number.size() || rank < 1) {
            errors.push_back("line " + std::to_string(lineNumber) + " is not \"word rank\"");
            return;
        }
        out[std::string(word)] = rank;
    });
    return out;
}

std::string formatRanks(const std::map<std::string, int>& ranks, const std::vector<std::string>& notes) {
    std::string out;
    for (const std::string& note : notes) out += "# " + note + "\n";
    for (const auto& [word, rank] : ranks) out += word + " " + std::to_string(rank) + "\n";
    return out;
}

std::vector<std::string> regularBases(const std::string& word, const std::function<bool(const std::string&)>& known) {
    std::vector<std::string> out;
    auto add = [&](const std::string& base) {
        if (base.size() >= 2 && base != word && known(base) && std::find(out.begin(), out.end(), base) == out.end())
            out.push_back(base);
    };
    auto endsWith = [&](std::string_view suffix) {
        return word.size() > suffix.size() && word.compare(word.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    auto isVowel = [](char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; };
    // A one-vowel stem ending in one consonant doubles it before -ed, -er, -est and -ing (hop, hopped).
    auto doubles = [&](const std::string& stem) {
        if (stem.size() < 2) return false;
        const char last = stem.back();
        if (isVowel(last) || last == 'w' || last == 'x' || last == 'y' || !isVowel(stem[stem.size() - 2])) return false;
        return std::count_if(stem.begin(), stem.end(), isVowel) == 1;
    };
    if (endsWith("s")) add(word.substr(0, word.size() - 1));
    // -es only after s, x, z, ch, sh and o: WINES is no form of win.
    if (endsWith("es")) {
        const std::string stem = word.substr(0, word.size() - 2);
        const char last = stem.back();
        if (last == 's' || last == 'x' || last == 'z' || last == 'o' || (stem.size() > 1 && (last == 'h') &&
                                                                          (stem[stem.size() - 2] == 'c' || stem[stem.size() - 2] == 's')))
            add(stem);
    }
    if (endsWith("ies")) add(word.substr(0, word.size() - 3) + "y");
    if (endsWith("d")) add(word.substr(0, word.size() - 1));
    for (std::string_view suffix : {"ed", "er", "est", "ing"}) {
        if (!endsWith(suffix)) continue;
        const std::string stem = word.substr(0, word.size() - suffix.size());
        if (!doubles(stem)) add(stem);
        add(stem + "e");
        if (stem.size() > 2 && stem.back() == stem[stem.size() - 2]) add(stem.substr(0, stem.size() - 1));
        if (stem.size() > 1 && stem.back() == 'i') add(stem.substr(0, stem.size() - 1) + "y");
    }
    return out;
}

}  // namespace levelpack
