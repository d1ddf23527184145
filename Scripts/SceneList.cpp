#include "Scripts/SceneList.h"

#include <stdexcept>
#include <utility>

namespace scenelist {

namespace {

bool isLevelEntry(const eng::SceneManager& scenes, std::size_t index) {
    return index >= 1 && index < scenes.count() && scenes.entry(index).name == levelName(static_cast<int>(index));
}

}  // namespace

std::string levelName(int level) { return "Level" + std::to_string(level); }

void addMenu(eng::SceneManager& scenes, Build build) {
    if (scenes.count() != static_cast<std::size_t>(kMenuScene)) throw std::logic_error("the menu is the first scene");
    scenes.add({std::string(kMenuName), std::move(build)});
}

void addLevel(eng::SceneManager& scenes, int level, Build build) {
    if (scenes.count() != static_cast<std::size_t>(level) || level < 1 || !(level == 1 || isLevelEntry(scenes, level - 1)))
        throw std::logic_error(levelName(level) + " must follow the menu and the levels before it");
    scenes.add({levelName(level), std::move(build)});
}

void addScene(eng::SceneManager& scenes, std::string name, Build build) {
    if (scenes.count() == 0) throw std::logic_error("the menu is the first scene");
    scenes.add({std::move(name), std::move(build)});
}

// The levels are one run from scene 1, and the few other scenes come after it.
int levelCount(const eng::SceneManager& scenes) {
    std::size_t last = scenes.count();
    while (last > 1 && !isLevelEntry(scenes, last - 1)) --last;
    return last > 1 ? static_cast<int>(last - 1) : 0;
}

std::optional<int> levelOf(const eng::SceneManager& scenes, int index) {
    if (index < 1 || !isLevelEntry(scenes, static_cast<std::size_t>(index))) return std::nullopt;
    return index;
}

std::optional<int> activeLevel(const eng::SceneManager& scenes) { return levelOf(scenes, scenes.activeIndex()); }

std::optional<int> nextLevel(const eng::SceneManager& scenes) {
    const std::optional<int> level = activeLevel(scenes);
    if (!level) return std::nullopt;
    return levelOf(scenes, *level + 1);
}

bool loadLevel(eng::SceneManager& scenes, int level) {
    // Level n is scene n. An index that holds another scene is refused by the level's name, which no
    // scene has; an index past the list is refused by the list itself.
    const bool otherScene = !levelOf(scenes, level) && level >= 0 && static_cast<std::size_t>(level) < scenes.count();
    return otherScene ? scenes.loadScene(levelName(level)) : scenes.loadScene(level);
}

}  // namespace scenelist
