#include "scenes/levelpack/LevelPack.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <optional>
#include <utility>

#include "scenes/levelpack/ContentFile.h"
#include "scenes/levelpack/Wheels.h"

namespace levelpack {

namespace {

constexpr int kMinLetters = kFewestLetters;
constexpr int kMaxLetters = kMostLetters;
constexpr int kMinWordLength = 2;

// True for an empty string, so callers test for emptiness or length themselves.
bool isUpperWord(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string inQuotes(std::string_view s) {
    std::string out = "\"";
    out += s;
    out += '"';
    return out;
}

// Game order: shorter words first, then alphabetical, so the rows fill from the top.
bool wordBefore(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    // Equal words come before each other in neither direction, as std::sort requires;
    // validateLevel's order check allows for that.
    return a < b;
}

// Skips other characters, which would index outside the array.
std::array<int, 26> letterCounts(std::string_view s) {
    std::array<int, 26> counts{};
    for (char c : s)
        if (c >= 'A' && c <= 'Z') ++counts[static_cast<std::size_t>(c - 'A')];
    return counts;
}

// Finds the first letter a word needs more often than the wheel offers, or 0 if the wheel spells it.
char missingLetter(const std::array<int, 26>& wheel, std::string_view word) {
    // Goes through the alphabet, not the word. Wheel CAT and word TACT: T is needed twice but
    // offered once, so the result is 'T'.
    std::array<int, 26> need = letterCounts(word);
    for (std::size_t i = 0; i < need.size(); ++i)
        if (need[i] > wheel[i]) return static_cast<char>('A' + i);
    return 0;
}

void validateLevel(int number, const Level& level, std::vector<Fault>& out) {
    auto fault = [&](std::string message) { out.push_back({number, std::move(message)}); };
    const int size = static_cast<int>(level.letters.size());
    const bool wheelLetters = isUpperWord(level.letters);
    if (!wheelLetters)
        fault("wheel " + inQuotes(level.letters) + " has a character that is not an uppercase letter A-Z");
    if (size < kMinLetters || size > kMaxLetters)
        fault("wheel " + inQuotes(level.letters) + " has " + std::to_string(size) + " letters; a wheel has " +
              std::to_string(kMinLetters) + " to " + std::to_string(kMaxLetters));
    if (level.words.empty()) {
        fault("has no words");
        return;
    }
    const int limit = flagsFor(size);
    if (limit > 0 && static_cast<int>(level.words.size()) > limit)
        fault("has " + std::to_string(level.words.size()) + " words; a " + std::to_string(size) +
              "-letter wheel holds at most " + std::to_string(limit));

    const std::array<int, 26> wheel = letterCounts(level.letters);
    // In a level in game order a word listed twice follows itself, so the list is searched only when
    // it is out of order (every pack is read at each start, on a phone too).
    const bool inOrder = std::is_sorted(level.words.begin(), level.words.end(), wordBefore);
    std::set<std::string_view> seen;
    const std::string* previous = nullptr;
    for (const std::string& word : level.words) {
        const std::string* before = std::exchange(previous, &word);
        if (word.empty()) {
            fault("has an empty word");
            continue;
        }
        if (!isUpperWord(word)) {
            fault("word " + inQuotes(word) + " has a character that is not an uppercase letter A-Z");
            continue;
        }
        if (static_cast<int>(word.size()) < kMinWordLength)
            fault("word " + inQuotes(word) + " is shorter than " + std::to_string(kMinWordLength) + " letters");
        if (inOrder ? before && *before == word : !seen.insert(word).second)
            fault("word " + inQuotes(word) + " is listed twice");
        if (wheelLetters) {
            if (char c = missingLetter(wheel, word))
                fault("word " + inQuotes(word) + " is not spelled from the wheel " + inQuotes(level.letters) +
                      " (needs more " + std::string(1, c) + " than the wheel has)");
        }
    }
    for (std::size_t i = 1; i < level.words.size(); ++i) {
        if (!wordBefore(level.words[i - 1], level.words[i]) && level.words[i - 1] != level.words[i]) {
            fault("words are out of order: " + inQuotes(level.words[i - 1]) + " comes before " +
                  inQuotes(level.words[i]) + " (shorter words first, then alphabetical)");
            break;
        }
    }
}

std::string_view trim(std::string_view s) {
    // Includes '\r' because parse cuts only at '\n', so files with Windows line ends read the
    // same.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string> splitWords(std::string_view s) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(std::count(s.begin(), s.end(), ' ')) + 1);
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

int flagsFor(int letterCount) {
    if (letterCount < 0 || !playableWheel(static_cast<std::size_t>(letterCount))) return 0;
    return kMostWordsBySize[static_cast<std::size_t>(letterCount - kFewestLetters)];
}

void sortForGame(std::vector<std::string>& words) { std::sort(words.begin(), words.end(), wordBefore); }

// Sorting gives wheels with the same letters one key: CAT and TAC both become ACT. Repeated
// letters stay.
std::string letterSet(std::string_view letters) {
    std::string s(letters);
    std::sort(s.begin(), s.end());
    return s;
}

std::vector<Fault> validate(const std::vector<Level>& levels) {
    std::vector<Fault> out;
    if (levels.empty()) {
        out.push_back({0, "has no levels"});
        return out;
    }
    std::map<std::string, int> firstUse;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        validateLevel(number, levels[i], out);
        // emplace keeps the first entry, so a third level with the same letters is also reported
        // against the first.
        auto [it, fresh] = firstUse.emplace(letterSet(levels[i].letters), number);
        if (!fresh)
            out.push_back({number, "wheel " + inQuotes(levels[i].letters) + " uses the same letters as level " +
                                       std::to_string(it->second)});
    }
    return out;
}

Pack parse(std::string_view text) {
    Pack pack;
    std::vector<Fault> syntax;
    std::set<int> broken;
    std::vector<int> lineOf;  // the line each level was read from
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        const int number = static_cast<int>(pack.levels.size()) + 1;
        lineOf.push_back(static_cast<int>(lineNumber));
        Level level;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            syntax.push_back({number, "line " + std::to_string(lineNumber) +
                                          " has no ':' between the wheel letters and the words"});
            broken.insert(number);
        } else {
            level.letters = std::string(trim(line.substr(0, colon)));
            level.words = splitWords(line.substr(colon + 1));
        }
        pack.levels.push_back(std::move(level));
    }

    // A line we could not read gets one fault, not a cascade of "no letters" and "no words".
    std::vector<Fault> checks = validate(pack.levels);
    std::erase_if(checks, [&](const Fault& f) { return broken.count(f.level) > 0; });
    std::merge(syntax.begin(), syntax.end(), checks.begin(), checks.end(), std::back_inserter(pack.faults),
               [](const Fault& a, const Fault& b) { return a.level < b.level; });
    // A syntax fault names its line in its message already.
    for (Fault& f : pack.faults)
        if (f.level > 0 && !broken.contains(f.level)) f.line = lineOf[static_cast<std::size_t>(f.level) - 1];
    return pack;
}

Pack loadFile(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = readContentFile(file, error);
    if (!text) return Pack{{}, {{0, error}}};
    return parse(*text);
}

std::string format(const std::vector<Level>& levels) { return format(levels, {}); }

std::string format(const std::vector<Level>& levels, const std::vector<std::string>& notes) {
    std::string out = "# Quillorn level pack: one level per line, \"WHEEL: WORDS\", level n is line n.\n";
    // Each note has to be a single line: only its start gets the '#' that makes parse skip it.
    for (const std::string& note : notes) out += note.empty() ? "#\n" : "# " + note + "\n";
    for (const Level& level : levels) {
        out += level.letters;
        out += ':';
        for (const std::string& word : level.words) {
            out += ' ';
            out += word;
        }
        out += '\n';
    }
    return out;
}

std::string describe(const Fault& f) {
    std::string where = f.level > 0 ? "level " + std::to_string(f.level) : std::string("pack");
    if (f.line > 0) where += " (line " + std::to_string(f.line) + ")";
    return where + ": " + f.message;
}

}  // namespace levelpack
