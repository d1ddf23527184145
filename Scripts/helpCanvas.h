#pragma once
#include "engine/scene/Script.h"

/// A level popup that can hide itself or send the player to our other game's store page.
class helpCanvas : public eng::Script {
public:
    void deactiveCanvas();
    void openApp();
};
