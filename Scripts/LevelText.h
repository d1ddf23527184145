#pragma once
#include "engine/scene/Script.h"

/// Shows the running level's number (its scene index) on the label of its own object.
class LevelText : public eng::Script {
public:
    void start() override;
};
