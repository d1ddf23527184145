#include "Scripts/inCanvas.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Text.h"

void inCanvas::start() {
    whihcLevel = eng::Runtime::get().settings().getInt("whichLevel", 1);
    if (text) text->text = "Level " + std::to_string(whihcLevel) + " completed!";
}

void inCanvas::nextLevel() {
    eng::SceneManager& scenes = eng::Runtime::get().scenes();
    const int next = scenes.activeIndex() + 1;
    if (!scenes.loadScene(next)) eng::Log::write("There is no scene " + std::to_string(next) + " after this one");
}
