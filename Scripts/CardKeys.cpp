#include "Scripts/CardKeys.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace {

// Topmost first: where two show at once, the one over the other takes the key.
constexpr CardKeys::Card kCards[] = {
    {"folderInUse", "folderInUseOk", "folderInUseOk"},
    {"GPDR", nullptr, nullptr},
    {"allDone", "allDoneOk", "allDoneOk"},
    {"rateCanvas", "rateYes", "rateNo"},
    {"settingsCanvas", "settingsDone", "settingsDone"},
    {"calendarCard", "calendarClose", "calendarClose"},
    {"shareCanvas", "ShareText", "ShareN0"},
    {"winCanvas", "NextButton", nullptr},
    {"otherCanvas", "closeCanvas", "closeCanvas"},
    {"helpCanvas", "helpYes", "helpNo"},
};

}  // namespace

const CardKeys::Card* CardKeys::topmost(eng::Scene& scene) {
    for (const Card& card : kCards)
        if (scene.find(card.root)) return &card;
    return nullptr;
}

eng::Button* CardKeys::enterButton(eng::Scene& scene) {
    const Card* card = topmost(scene);
    if (!card || !card->enter) return nullptr;
    eng::GameObject* object = scene.find(card->enter);
    return object ? object->get<eng::Button>() : nullptr;
}
