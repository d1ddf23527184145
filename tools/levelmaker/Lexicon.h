#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The words the level tool may hide: familiar SCOWL words, the hand-checked two-letter words, and the
// blocklist that keeps offensive words out of every level. not-words.txt takes out the texts SCOWL lists
// that players read as misspellings (a contraction without its apostrophe, like "hes").
namespace levelpack {

// The SCOWL sizes whose words count as familiar; sizes are cumulative, so size 35 means 10, 20 and 35.
inline const std::vector<int> kFamiliarSizes = {10, 20, 35};
inline constexpr const char* kScowlDir = "/usr/share/dict/scowl";

struct Lexicon {
    // Lowercase words of three letters or more, each with the smallest SCOWL size that lists it.
    // Blocked words stay in here so that a wheel which spells one can be recognised and avoided;
    // not-words are taken out, so no level requires or accepts one.
    std::map<std::string, int> familiar;
    std::set<std::string> twoLetter;  // allowed on three-letter wheels only
    std::set<std::string> blocked;    // the blocklist minus the allow list
    std::set<std::string> notWords;   // not-words.txt: never a word of any level
    std::map<std::string, int> ranks;     // word-ranks.txt: how common each word is (WordRanks.h)
    std::set<std::string> everyday;       // everyday-words.txt: familiar though their rank says otherwise
    std::set<std::string> bonusOnly;      // bonus-only.txt: real words no level hides (odd forms, ranks a name lends)
    std::set<std::string> unsuitable;     // unsuitable.txt: rude, sexual or grim words no level hides or pays for

    bool isNotWord(std::string_view word) const { return notWords.count(std::string(word)) > 0; }

    bool isBlocked(std::string_view word) const { return blocked.count(std::string(word)) > 0; }
    bool isFamiliar(std::string_view word) const { return familiar.count(std::string(word)) > 0; }

    // The word's own rank, or for an inflection ranked within kInflectionRank whose base is within
    // kFamiliarRank, the base's when that is commoner; an everyday word ranks kFamiliarRank at worst.
    // 0 for a word with no rank at all.
    int effectiveRank(std::string_view word) const;

    // A familiar word (or two-letter word) a level may hide: not blocked, no not-word, not bonus-only or
    // unsuitable, and, when there are ranks, within kFamiliarRank.
    bool hideable(std::string_view word) const;
};

// Where each list lives. content holds blocklist.txt, allowlist.txt, two-letter-words.txt, not-words.txt,
// word-ranks.txt, everyday-words.txt, bonus-only.txt and unsuitable.txt.
struct LexiconSources {
    std::filesystem::path scowlDir = kScowlDir;
    std::filesystem::path contentDir = "content";
    std::vector<int> sizes = kFamiliarSizes;
    bool needScowl = true;  // false: a missing SCOWL folder leaves familiar empty instead of being an error
};

struct LexiconLoad {
    Lexicon lexicon;
    std::vector<std::string> errors;  // one line each, naming the file; empty when everything was read
};

LexiconLoad loadLexicon(const LexiconSources& sources);

// The words of SCOWL's english-words.N and american-words.N files for these sizes, lines of a-z only,
// each with the smallest size that lists it. Missing files are reported in errors.
// kinds names other SCOWL spellings (british-words, canadian-words...) in place of those two.
std::map<std::string, int> readScowl(const std::filesystem::path& dir, const std::vector<int>& sizes,
                                     std::vector<std::string>& errors,
                                     const std::vector<std::string>& kinds = {"english-words", "american-words"});

// A word list kept in content/: one word a line, '#' starts a comment line, blank lines are skipped;
// words come back lowercase. An unreadable file adds a line to errors.
std::set<std::string> readWordList(const std::filesystem::path& file, std::vector<std::string>& errors);
std::set<std::string> parseWordList(std::string_view text);

std::string toUpper(std::string_view s);
std::string toLower(std::string_view s);
bool isLowerWord(std::string_view s);

}  // namespace levelpack
