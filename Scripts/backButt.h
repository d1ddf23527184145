#pragma once
#include "engine/scene/Script.h"

/// A level's back button: returns to the main menu by its scene name.
class backButt : public eng::Script {
public:
    void Back();
};
