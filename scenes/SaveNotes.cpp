#include "scenes/SaveNotes.h"

#include "Scripts/saveProblem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/Theme.h"

namespace savenotes {

namespace {

constexpr float kNoteY = 38.0f;  // along the top edge, over the top bar's upper part
constexpr int kNoteLayer = 40;   // over every card: the player must see it whatever is open

}  // namespace

void addSaveProblemNote(eng::Scene& scene) {
    const float centerX = theme::kScreenW / 2;
    eng::GameObject& holder = eng::widgets::object(scene, nullptr, "saveNote", {centerX, kNoteY, 0.0f});
    eng::widgets::layer(holder, kNoteLayer);
    saveProblem& script = holder.add<saveProblem>();
    eng::GameObject& band = eng::widgets::image(
        scene, &holder,
        {.name = "saveProblem", .at = {centerX, kNoteY, 0.0f}, .size = {1060.0f, 68.0f}, .sprite = &theme::noteBand()});
    script.note = &band;
    script.text = &eng::widgets::label(scene, &band,
                                       {.name = "saveProblemText",
                                        .at = {centerX, kNoteY, 0.0f},
                                        .fontSize = 38.0f,
                                        .color = theme::color::inkLight,
                                        .size = {1020.0f, 60.0f}});
    band.setActive(false);
}

}  // namespace savenotes
