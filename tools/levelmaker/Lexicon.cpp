#include "tools/levelmaker/Lexicon.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tools/levelmaker/WordRanks.h"

namespace levelpack {

namespace {

bool readText(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    // Copying an empty file sets the fail bit on text, not on in, so an empty file still counts as
    // read.
    if (in.bad()) return false;
    out = text.str();
    return true;
}

template <class Fn>
void forEachLine(std::string_view text, Fn&& fn) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without '\n' is still passed on, and a final '\n' adds no empty line after
        // it. Blank lines inside the text do reach fn, which has to skip them itself.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        fn(line);
    }
}

}  // namespace

std::string toUpper(std::string_view s) {
    std::string out(s);
    // Changes a-z only, whatever the locale, so other bytes pass through as they are.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string toLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool isLowerWord(std::string_view s) {
    // all_of is true for an empty range, hence the separate test.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::map<std::string, int> readScowl(const std::filesystem::path& dir, const std::vector<int>& sizes,
                                     std::vector<std::string>& errors, const std::vector<std::string>& kinds) {
    std::map<std::string, int> words;
    for (int size : sizes) {
        for (const std::string& kind : kinds) {
            const std::filesystem::path file = dir / (kind + "." + std::to_string(size));
            std::string text;
            if (!readText(file, text)) {
                errors.push_back("cannot read " + file.string() + " (the Debian package scowl installs it)");
                continue;
            }
            // Capitals, apostrophes and accented letters mark names, abbreviations, possessives and loans.
            forEachLine(text, [&](std::string_view line) {
                if (!isLowerWord(line)) return;
                auto [it, fresh] = words.emplace(std::string(line), size);
                if (!fresh) it->second = std::min(it->second, size);
            });
        }
    }
    return words;
}

std::set<std::string> parseWordList(std::string_view text) {
    std::set<std::string> words;
    forEachLine(text, [&](std::string_view line) {
        if (line.empty() || line.front() == '#') return;
        words.insert(toLower(line));
    });
    return words;
}

std::set<std::string> readWordList(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::string text;
    if (!readText(file, text)) {
        errors.push_back("cannot read " + file.string());
        return {};
    }
    return parseWordList(text);
}

int Lexicon::effectiveRank(std::string_view text) const {
    const std::string word(text);
    auto rankOf = [&](const std::string& w) {
        const auto it = ranks.find(w);
        return it == ranks.end() ? 0 : it->second;
    };
    int best = rankOf(word);
    if (best > kFamiliarRank && best <= kInflectionRank) {
        for (const std::string& base : regularBases(word, [&](const std::string& w) { return isFamiliar(w); })) {
            const int r = rankOf(base);
            if (r > 0 && r <= kFamiliarRank && r < best) best = r;
        }
    }
    if (everyday.count(word) && (best == 0 || best > kFamiliarRank)) best = kFamiliarRank;
    return best;
}

bool Lexicon::hideable(std::string_view text) const {
    const std::string word(text);
    if (!isFamiliar(word) && twoLetter.count(word) == 0) return false;
    if (isBlocked(word) || isNotWord(word) || bonusOnly.count(word) || unsuitable.count(word)) return false;
    if (ranks.empty()) return true;
    const int rank = effectiveRank(word);
    return rank > 0 && rank <= kFamiliarRank;
}

LexiconLoad loadLexicon(const LexiconSources& sources) {
    LexiconLoad load;
    Lexicon& lex = load.lexicon;
    std::error_code ec;
    if (sources.needScowl || std::filesystem::is_directory(sources.scowlDir, ec)) {
        for (auto& [word, size] : readScowl(sources.scowlDir, sources.sizes, load.errors))
            if (word.size() >= 3) lex.familiar.emplace(word, size);
    }
    lex.twoLetter = readWordList(sources.contentDir / "two-letter-words.txt", load.errors);
    lex.notWords = readWordList(sources.contentDir / "not-words.txt", load.errors);
    for (const std::string& word : lex.notWords) {
        if (!isLowerWord(word))
            load.errors.push_back((sources.contentDir / "not-words.txt").string() + ": \"" + word +
                                  "\" is not a word of letters a-z");
        lex.familiar.erase(word);
        lex.twoLetter.erase(word);
    }
    lex.blocked = readWordList(sources.contentDir / "blocklist.txt", load.errors);
    for (const std::string& word : readWordList(sources.contentDir / "allowlist.txt", load.errors))
        lex.blocked.erase(word);
    std::string ranksText;
    const std::filesystem::path ranksFile = sources.contentDir / "word-ranks.txt";
    if (!readText(ranksFile, ranksText)) {
        load.errors.push_back("cannot read " + ranksFile.string());
    } else {
        std::vector<std::string> rankErrors;
        lex.ranks = parseRanks(ranksText, rankErrors);
        for (const std::string& e : rankErrors) load.errors.push_back(ranksFile.string() + ": " + e);
    }
    lex.everyday = readWordList(sources.contentDir / "everyday-words.txt", load.errors);
    lex.bonusOnly = readWordList(sources.contentDir / "bonus-only.txt", load.errors);
    lex.unsuitable = readWordList(sources.contentDir / "unsuitable.txt", load.errors);
    for (const std::string& word : lex.twoLetter)
        if (word.size() != 2 || !isLowerWord(word))
            load.errors.push_back((sources.contentDir / "two-letter-words.txt").string() + ": \"" + word +
                                  "\" is not a two-letter word");
    return load;
}

}  // namespace levelpack
