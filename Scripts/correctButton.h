#pragma once
#include "engine/scene/Script.h"

/// Sits on the word tile template, so every flying and flashing tile has one. The end events of the
/// tile's "fly" and "exist" animations call it to put the animation back at rest.
class correctButton : public eng::CopyableScript<correctButton> {
public:
    void setFalse();   // "exist" then "fly" to false
    void setFalse1();  // "exist" to false
};
