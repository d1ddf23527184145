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

// The object whose text is a card's heading, where it is not a "title" of its own.
const char* headingOf(const std::string& card) { return card == "calendarCard" ? "calendarMonth" : "title"; }

eng::GameObject* shownRoot(eng::Scene& scene) {
    const CardKeys::Card* card = CardKeys::topmost(scene);
    return card ? scene.find(card->root) : nullptr;
}

// A choice's button shows only its value ("On"); the line beside it, "<name>Label", says what it is.
// The speaker and the calendar's arrows are icons, said with what they do; a day of the calendar is
// said with its month, and whether it is solved.
std::string labelOf(eng::Runtime& runtime, eng::Scene& scene, const eng::GameObject& button) {
    if (button.name() == "sound") return runtime.platform().audio.muted ? "Sound: Off" : "Sound: On";
    if (button.name() == "calendarPrev") return "Previous month";
    if (button.name() == "calendarNext") return "Next month";
    if (button.name().starts_with("calendarDay")) {
        bool solved = false;
        for (std::size_t i = 0; i < button.childCount(); ++i)
            if (button.child(i)->name() == "calendarSolved" && button.child(i)->activeInHierarchy()) solved = true;
        return textOf(&button) + " " + textOf(scene.find("calendarMonth")) + (solved ? ", solved" : "");
    }
    const std::string caption = textOf(&button);
    const std::string line = textOf(scene.find(button.name() + "Label"));
    if (!line.empty()) return caption.empty() ? line : line + ": " + caption;
    return caption.empty() ? button.name() : caption;
}

}  // namespace

std::optional<CardView> shownCard(eng::Runtime& runtime) {
    eng::Scene& scene = runtime.scene();
    eng::GameObject* root = shownRoot(scene);
    if (!root) return std::nullopt;
    CardView view{.card = root->name()};
    for (const eng::Text* text : root->getAllInChildren<eng::Text>()) {
        if (text->gameObject().name() != headingOf(view.card)) continue;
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
    eng::GameObject* root = shownRoot(runtime.scene());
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
