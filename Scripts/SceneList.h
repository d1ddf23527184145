#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/SceneManager.h"

// The game's scene list. The menu is scene 0 ("MainMenu") and level n is scene n ("Level<n>"): they are
// the list's first entries. Any other scene (a daily puzzle, say) is added after the last level under a
// name of its own, so the game asks here which level is running instead of reading a scene's index.
namespace scenelist {

inline constexpr int kMenuScene = 0;
inline constexpr std::string_view kMenuName = "MainMenu";

using Build = std::function<void(eng::Scene&)>;

/// The scene's name of level `level` ("Level3").
std::string levelName(int level);

/// Adds the menu, level `level` or another scene to the list. The menu comes first and levels 1, 2, ...
/// follow it in order; another scene comes after the levels. A call out of that order throws
/// std::logic_error, so no level lands at an index that is not its number.
void addMenu(eng::SceneManager& scenes, Build build);
void addLevel(eng::SceneManager& scenes, int level, Build build);
void addScene(eng::SceneManager& scenes, std::string name, Build build);

/// The number of levels in the list.
int levelCount(const eng::SceneManager& scenes);
/// The level that scene `index` plays, or nullopt for the menu and every other scene.
std::optional<int> levelOf(const eng::SceneManager& scenes, int index);
/// The level of the running scene, or nullopt.
std::optional<int> activeLevel(const eng::SceneManager& scenes);
/// The level after the running one, or nullopt when the running scene is the last level or no level.
std::optional<int> nextLevel(const eng::SceneManager& scenes);

/// Requests level `level`'s scene; false (and nothing requested, a line logged) for no such level.
bool loadLevel(eng::SceneManager& scenes, int level);

}  // namespace scenelist
