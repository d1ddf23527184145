#include "Scripts/LevelText.h"

#include <optional>
#include <string>

#include "Scripts/SceneList.h"

#include "engine/Runtime.h"
#include "engine/ui/Text.h"

void LevelText::start() {
    eng::Text* label = gameObject().get<eng::Text>();
    if (const std::optional<int> level = scenelist::activeLevel(runtime().scenes()); label && level)
        label->text = std::to_string(*level);
}
