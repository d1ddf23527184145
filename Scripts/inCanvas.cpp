#include "Scripts/inCanvas.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Text.h"

void inCanvas::start() {
    whihcLevel = eng::Runtime::get().settings().getInt("whichLevel", 1);
    if (text) text->text = "Level " + std::to_string(whihcLevel) + " completed!";
}

// After the last level there is no next scene: the scene manager logs it and the level stays.
void inCanvas::nextLevel() {
    eng::SceneManager& scenes = eng::Runtime::get().scenes();
    scenes.loadScene(scenes.activeIndex() + 1);
}
