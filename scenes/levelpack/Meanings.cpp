/*
 * Turns the word-meanings text into a sorted map and back. parseMeanings takes each line from
 * forEachLine, skips blanks and comments, splits the rest and runs them through a chain of checks
 * that ends in the insert, so an entry lands either in byWord or, with its line number, in errors.
 * formatMeanings writes the same shape but checks nothing, so its caller must pass entries that
 * would parse.
 */
#include "scenes/levelpack/Meanings.h"

#include <algorithm>

#include "scenes/levelpack/Lines.h"

namespace levelpack {

namespace {

bool isUpperWord(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

bool isCardText(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

Meanings parseMeanings(std::string_view text) {
    Meanings out;
    forEachLine(text, [&](std::string_view line, int number) {
        if (line.empty() || line.front() == '#') return;
        auto fault = [&](const std::string& message) {
            out.errors.push_back("line " + std::to_string(number) + ": " + message);
        };
        // The first colon followed by a space splits the line, so a meaning may itself contain ":
        // ".
        const std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos) {
            fault("expected \"WORD: meaning\"");
            return;
        }
        const std::string_view word = line.substr(0, colon);
        const std::string_view meaning = line.substr(colon + 2);
        // The insert comes last so that a rejected line does not claim its word. On a repeat,
        // emplace leaves the first meaning in place.
        if (!isUpperWord(word)) {
            fault("\"" + std::string(word) + "\" is not a word in capitals A-Z");
        } else if (meaning.empty()) {
            fault(std::string(word) + " has an empty meaning");
        } else if (meaning.size() > kMeaningMaxLength) {
            fault(std::string(word) + "'s meaning has " + std::to_string(meaning.size()) + " characters; at most " +
                  std::to_string(kMeaningMaxLength) + " fit on the card");
        } else if (!isCardText(meaning)) {
            fault(std::string(word) + "'s meaning has a character outside printable ASCII");
        } else if (!out.byWord.emplace(word, meaning).second) {
            fault(std::string(word) + " is given twice");
        }
    });
    return out;
}

std::string formatMeanings(const std::map<std::string, std::string>& byWord, const std::vector<std::string>& notes) {
    std::string out;
    for (const std::string& note : notes) out += "# " + note + "\n";
    for (const auto& [word, meaning] : byWord) out += word + ": " + meaning + "\n";
    return out;
}

}  // namespace levelpack
