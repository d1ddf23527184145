#pragma once
#include <string_view>

// The files the game itself keeps in its data folder, named in one place: startup removes the
// temporary files ("<name>.tmp") of these names that a killed run left, and nothing else.
namespace gamefiles {

inline constexpr std::string_view kSettings = "settings.txt";
inline constexpr std::string_view kSettingsPrevious = "settings-previous.txt";  // the settings one save back
inline constexpr std::string_view kLock = "quillorn.lock";                       // held while a game plays here

/// Whether `name` (a bare file name) is one the game writes in its data folder: the settings and
/// their previous generation, the word lists' journal, and each level's files: "player<n>.fun" (progress), "bonus<n>.txt"
/// (bonus words found), "hints<n>.txt" (revealed letters), n a level's number written plainly.
bool isOwnFile(std::string_view name);

/// The level number in a per-level file name "<prefix><n><suffix>", or -1 for any other name. The
/// game writes n plainly: "player04.fun" is no level's file.
int levelIndexIn(std::string_view name, std::string_view prefix, std::string_view suffix);

}  // namespace gamefiles
