#pragma once
#include "engine/scene/Script.h"

namespace eng {
class Text;
}

/// The win screen. Its label names the highest open level as stored when the screen first shows:
/// the level just won when it was the newest, the newest one when an older level was replayed.
class inCanvas : public eng::Script {
public:
    eng::Text* text = nullptr;

    /// Moves to the next scene by index and stores nothing: it does not unlock a level.
    void nextLevel();
    void start() override;

private:
    int whihcLevel = 0;
};
