#pragma once
#include "engine/scene/Script.h"

/// A popup that leaves through its "close" animation: the close button plays it, and the
/// animation's end hides the popup, ready to open again at rest.
class otherCanvas : public eng::Script {
public:
    void closeCanvas();
    void destroyCanvas();
};
