#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/levelpack/LevelPack.h"
#include "tools/levelmaker/Lexicon.h"

// The bonus words: real words a wheel spells that its level does not hide. The game accepts any word of
// content/bonus-words.txt that the wheel can trace and pays a coin for it the first time.
//
// The list is broad (SCOWL up to size 60 in its English, American, British and Canadian spellings, and the
// hand-written interjections), so a player's real word is seldom refused; it keeps only the words some wheel
// of the pack spells, so the file the web page loads stays small.
namespace levelpack {

inline const std::vector<int> kBonusSizes = {10, 20, 35, 40, 50, 55, 60};
inline const std::vector<std::string> kBonusSpellings = {"english-words", "american-words", "british-words",
                                                         "british_z-words", "canadian-words"};
inline constexpr std::size_t kBonusShortest = 2;
inline constexpr std::size_t kBonusLongest = 7;

// Every word that may be a bonus word on some wheel: SCOWL's lists above and interjections.txt (in
// contentDir), of kBonusShortest to kBonusLongest letters, minus the lexicon's blocked words and
// not-words, and minus SCOWL's plurals of letter names ("ks", "ts"), which read as no words.
std::set<std::string> bonusCandidates(const std::filesystem::path& scowlDir, const std::filesystem::path& contentDir,
                                      const Lexicon& lexicon, std::vector<std::string>& errors);

// The candidates some wheel of the levels can trace, each letter used at most once; sorted.
std::vector<std::string> bonusWordsFor(const std::set<std::string>& candidates, const std::vector<Level>& levels);

// The file: '#' lines from notes, then one lowercase word a line.
std::string formatBonusWords(const std::vector<std::string>& words, const std::vector<std::string>& notes);

extern const std::vector<std::string> kBonusNotes;

}  // namespace levelpack
