#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/SettingsKeys.h"

namespace eng {
class Runtime;
}

// When the level pack changes a level's word list, the level's progress file still holds found flags
// by position in the old list. At the first start with a new pack, every level the table of previous
// word lists names has its flags mapped to the new list by word; a found word the level no longer
// hides becomes one of its found bonus words. Coins and settings are left as they are.
//
// The settings key "wordLists" records a fingerprint of the pack the saves follow: it is set on the
// first start with a pack, and the mapping runs when saves exist and the key names another pack (or
// none: saves made before the key existed). The new files are first written whole into one journal
// (wordlists.journal), then each file is replaced atomically, then the key is stored, then the journal
// goes: a start after a kill at any instant finds the old files and no journal, the journal and the
// key not yet set (it writes the journal's files again), or the key set; no found word is lost.
namespace wordlists {

inline constexpr std::string_view kSettingsKey = keys::kWordLists;
inline constexpr std::string_view kJournalName = "wordlists.journal";

// One level of the pack the game plays: its wheel's letter count and its words in row order.
struct Level {
    std::size_t letters = 0;
    std::vector<std::string> words;
};
// The levels' old word lists, by level number (from 1).
using PreviousLists = std::map<int, std::vector<std::string>>;

// A positive number that changes when any level's letters or words change.
int fingerprint(const std::vector<Level>& pack);

// Found flags by position in oldWords, mapped to newWords by word into flagCount flags; a found old word
// that newWords lacks is added to bonus (kept in its order, each word once).
struct Remapped {
    std::vector<bool> flags;
    std::vector<std::string> bonus;
};
Remapped remap(const std::vector<bool>& oldFlags, const std::vector<std::string>& oldWords,
               const std::vector<std::string>& newWords, std::size_t flagCount, std::vector<std::string> bonus);

// The journal's form: each file by its name in the data folder and its bytes. read gives nullopt for
// anything else, and for a name that is not a level's progress or bonus file.
using Files = std::map<std::string, std::vector<std::uint8_t>>;
std::vector<std::uint8_t> writeJournal(const Files& files);
std::optional<Files> readJournal(const std::vector<std::uint8_t>& bytes);

// Brings the saves in the runtime's data folder to the pack, before any level has started. previous
// is nullptr when the table of previous word lists could not be read: saves that need it are then left
// as they are until a start that has it.
void bringUpToDate(eng::Runtime& rt, const std::vector<Level>& pack, const PreviousLists* previous);

}  // namespace wordlists
