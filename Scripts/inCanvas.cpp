#include "Scripts/inCanvas.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Text.h"

// The label names the level just won, the scene's own number: the stored highest open level can be
// far ahead of it when an older level is replayed.
void inCanvas::start() {
    eng::Runtime& rt = runtime();
    whihcLevel = rt.settings().getInt("whichLevel", 1);
    if (text) text->text = "Level " + std::to_string(rt.scenes().activeIndex()) + " completed!";
}

// After the last level there is no next scene: the scene manager logs it and the level stays.
void inCanvas::nextLevel() {
    eng::SceneManager& scenes = runtime().scenes();
    scenes.loadScene(scenes.activeIndex() + 1);
}
