/*
 * Writes the active scene index into its object's label at start.
 */
#include "Scripts/LevelText.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/ui/Text.h"

// The menu is scene 0, so level 1 shows "1" without an offset.
void LevelText::start() {
    if (eng::Text* label = gameObject().get<eng::Text>())
        label->text = std::to_string(runtime().scenes().activeIndex());
}
