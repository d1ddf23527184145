#include "scenes/TextCard.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/Theme.h"

namespace levelscene {

TextCardParts addTextCard(eng::Scene& scene, eng::GameObject& card, eng::Vec3 at, const std::string& prefix,
                          const std::string& headingName, float headingSize, std::size_t lineCount,
                          std::function<void()> close) {
    namespace color = theme::color;
    eng::GameObject& shade = eng::widgets::blocker(scene, &card, theme::shade());
    shade.add<eng::Button>().onPointerDown = std::move(close);
    TextCardParts parts;
    parts.panel = &eng::widgets::image(
        scene, &card, {.name = prefix + "Panel", .at = at, .size = {920.0f, 400.0f}, .sprite = &theme::panel()});
    parts.heading = &eng::widgets::label(
        scene, parts.panel,
        {.name = headingName, .at = at, .fontSize = headingSize, .color = color::ink, .size = {860.0f, 90.0f}});
    for (std::size_t k = 0; k < lineCount; ++k) {
        eng::Text& line = eng::widgets::label(scene, parts.panel,
                                              {.name = prefix + "Line" + std::to_string(k + 1),
                                               .at = at,
                                               .fontSize = 46.0f,
                                               .color = color::ink,
                                               .size = {860.0f, 60.0f}});
        line.bold = false;
        parts.lines.push_back(&line);
    }
    return parts;
}

}  // namespace levelscene
