#pragma once
#include "engine/scene/Script.h"

namespace eng {
class Text;
}

/// The win screen. Its label names the level just won when the screen first shows; it also reads the
/// stored highest open level, as it always has.
class inCanvas : public eng::Script {
public:
    eng::Text* text = nullptr;

    /// Moves to the next scene by index and stores nothing: it does not unlock a level.
    void nextLevel();
    void start() override;

private:
    int whihcLevel = 0;
};
