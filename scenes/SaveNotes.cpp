#include "scenes/SaveNotes.h"

#include "Scripts/saveProblem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/Theme.h"
#include "scenes/TallScreen.h"
#include "scenes/TouchTargets.h"

namespace savenotes {

namespace {

constexpr float kNoteY = 38.0f;  // along the top edge, over the top bar's upper part
constexpr int kNoteLayer = 40;   // over every card: the player must see it whatever is open
constexpr int kCardLayer = 35;   // over the menu's own cards, under the note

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

void addFolderInUseCard(eng::Scene& scene) {
    namespace color = theme::color;
    const float centerX = theme::kScreenW / 2, centerY = theme::kScreenH / 2;
    const float cardH = 560.0f, top = centerY - cardH / 2;
    eng::GameObject& root = eng::widgets::object(scene, nullptr, "folderInUse", {centerX, centerY, 0.0f});
    tallscreen::follow(root, 0.5f);
    eng::widgets::layer(root, kCardLayer);
    eng::widgets::blocker(scene, &root, theme::shade());
    eng::GameObject& card = eng::widgets::image(
        scene, &root, {.name = "card", .at = {centerX, centerY, 0.0f}, .size = {900.0f, cardH}, .sprite = &theme::panel()});
    eng::widgets::label(scene, &card,
                        {.name = "title", .at = {centerX, top + 100.0f, 0.0f}, .text = "Already playing",
                         .fontSize = 68.0f, .color = color::ink});
    const char* lines[] = {"Another Quillorn is playing from", "this save folder. This one plays", "on without saving."};
    float y = top + 200.0f;
    for (const char* line : lines) {
        eng::widgets::label(scene, &card,
                            {.name = "text", .at = {centerX, y, 0.0f}, .text = line, .fontSize = 46.0f,
                             .color = color::ink, .size = {840.0f, 64.0f}});
        y += 64.0f;
    }
    eng::widgets::button(scene, &card,
                         {.name = "folderInUseOk",
                          .at = {centerX, top + cardH - 110.0f, 0.0f},
                          .size = {380.0f, 130.0f},
                          .sprite = &theme::button(),
                          .caption = "OK",
                          .onClick = [&root] { root.setActive(false); }});
    touchtargets::widen(root);
}

}  // namespace savenotes
