#include "app/game/CardButtons.h"

#include "Scripts/CardKeys.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace quillorn {

namespace {

// The first text shown on or under an object.
std::string textOf(const eng::GameObject* object) {
    const eng::Text* text = object ? object->getInChildren<eng::Text>() : nullptr;
    return text ? text->text : std::string();
}

// A choice's button shows only its value ("On"); the line beside it, "<name>Label", says what it is.
// The speaker is an icon, said with what it does now.
std::string labelOf(eng::Runtime& runtime, eng::Scene& scene, const eng::GameObject& button) {
    if (button.name() == "sound") return runtime.platform().audio.muted ? "Sound: Off" : "Sound: On";
    const std::string caption = textOf(&button);
    const std::string line = textOf(scene.find(button.name() + "Label"));
    if (!line.empty()) return caption.empty() ? line : line + ": " + caption;
    return caption.empty() ? button.name() : caption;
}

}  // namespace

std::optional<CardView> shownCard(eng::Runtime& runtime) {
    eng::Scene& scene = runtime.scene();
    const CardKeys::Card* card = CardKeys::topmost(scene);
    eng::GameObject* root = card ? scene.find(card->root) : nullptr;
    if (!root) return std::nullopt;
    CardView view{.card = card->root};
    for (const eng::Text* text : root->getAllInChildren<eng::Text>()) {
        if (text->gameObject().name() != "title") continue;
        view.title = text->text;
        break;
    }
    for (const eng::Button* button : root->getAllInChildren<eng::Button>()) {
        if (!button->enabled()) continue;
        view.buttons.push_back({button->gameObject().name(), labelOf(runtime, scene, button->gameObject()),
                                button->interactable()});
    }
    return view;
}

bool pressCardButton(eng::Runtime& runtime, std::string_view name) {
    eng::Scene& scene = runtime.scene();
    const CardKeys::Card* card = CardKeys::topmost(scene);
    eng::GameObject* root = card ? scene.find(card->root) : nullptr;
    if (!root) return false;
    for (eng::Button* button : root->getAllInChildren<eng::Button>()) {
        if (button->gameObject().name() != name) continue;
        if (!button->enabled() || !button->interactable()) return false;
        button->click();
        return true;
    }
    return false;
}

}  // namespace quillorn
