#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "scenes/levelpack/LevelPack.h"
#include "tools/levelmaker/Climb.h"
#include "tools/levelmaker/NearCopies.h"
#include "tools/levelmaker/Lexicon.h"
#include "tools/levelmaker/WordIndex.h"

// Makes the level pack from the lexicon, and checks a pack's content against it.
namespace levelpack {

// A run of levels with the same wheel size; the word count grows from fewestWords to mostWords.
struct Band {
    int letters;
    int levels;
    int fewestWords;
    int mostWords;
};

// Levels 1-20, 21-80, 81-180, 181-280 and 281-350; the climb (Climb.h) follows.
inline const std::vector<Band> kProgression = {
    {3, 20, 3, 5}, {4, 60, 4, 10}, {5, 100, 6, 15}, {6, 100, 8, 20}, {7, 70, 10, 20}};
inline constexpr std::uint64_t kDefaultSeed = 1;

// The rules a level's content follows, with the look-ups they need. Borrows the lexicon.
class LevelRules {
public:
    explicit LevelRules(const Lexicon& lexicon);

    // Every word the wheel must hide, lowercase, in game order: each hideable word (Lexicon::hideable) of three
    // letters or more traceable on it, and on a three-letter wheel each traceable two-letter word.
    std::vector<std::string> hiddenWords(std::string_view wheel) const;

    // A blocked word the wheel spells, if any, familiar or not: one that can be traced on it. Such a
    // wheel is never used.
    std::optional<std::string> blockedWordOn(std::string_view wheel) const;

    // Both answers from one look-up of the wheel's sub-multisets.
    struct Wheel {
        std::vector<std::string> hidden;
        std::optional<std::string> blocked;
    };
    Wheel examine(std::string_view wheel) const;

    const Lexicon& lexicon() const { return m_lexicon; }

private:
    const Lexicon& m_lexicon;
    WordIndex m_familiar;   // the words of three letters or more a level may hide
    WordIndex m_twoLetter;  // the two-letter ones, for three-letter wheels
    WordIndex m_blocked;    // every blocked word, of any length
};

// A full-length word the wheel shows when read round from any button, either way; for three letters,
// where some anagram always reads round, only the plain order from button 1 counts. Case-insensitive.
std::optional<std::string> wordReadOnWheel(std::string_view order, const std::vector<std::string>& fullWords,
                                           bool roundTheWheel);

// A deterministic shuffle of the wheel's letters that reads as none of fullWords; uppercase.
std::optional<std::string> shuffledWheel(std::string_view letters, const std::vector<std::string>& fullWords,
                                         std::uint64_t seed);

// A wheel a level could use: its letters are a familiar word's, it spells no blocked word, the board has
// a row for each of its words, and its letters are shuffled so that it reads none of its full-length words.
struct UsableWheel {
    Level level;                     // the letters in wheel order, every word the wheel hides
    long rareness;                   // lower when its words, and above all its longest, are commoner
    std::uint64_t tieBreak;          // from the seed: orders wheels that are otherwise alike
};

// Every usable wheel of this many letters, in the order of their sorted letters.
std::vector<UsableWheel> usableWheels(const LevelRules& rules, int letters, std::uint64_t seed);

struct MakerOptions {
    std::uint64_t seed = kDefaultSeed;
    std::vector<Band> plan = kProgression;
    Climb climb = kClimb;  // the levels after the bands
    // The wheels an earlier pack gave the levels of the bands, in level order: a level keeps its wheel
    // while that still fits its band, is unused and nearly copies no level before it, so a player's
    // partly played level stays the same puzzle.
    std::vector<std::string> keptWheels;
};

struct MadePack {
    std::vector<Level> levels;
    std::vector<std::string> notes;   // header lines for format()
    std::vector<std::string> errors;  // a band that could not be filled; the pack is then short
};

MadePack makeLevels(const LevelRules& rules, const MakerOptions& options);

// content/kept-wheels.txt: '#' comment lines, then one wheel a line, level n on the n-th. Letters a-z in
// either case; anything else is an error naming the line.
std::vector<std::string> parseKeptWheels(std::string_view text, std::vector<std::string>& errors);

// validate() plus the content rules: no blocked word, no not-word, no word outside the lexicon, no familiar word missed
// (the last two only when the lexicon has familiar words), no wheel that reads as its answer.
std::vector<Fault> auditLevels(const std::vector<Level>& levels, const LevelRules& rules);

}  // namespace levelpack
