#pragma once
#include <cstdint>

namespace eng {

/// Scaled game time. The frame loop advances it once per frame; nothing else reads a wall clock.
struct Clock {
    double timeSec = 0.0;       // game time since start, scaled
    float deltaTimeSec = 0.0f;  // the last frame's duration, scaled
    float timeScale = 1.0f;
    std::int64_t frame = 0;     // frames run so far

    void advance(float realDtSec) {
        deltaTimeSec = realDtSec * timeScale;
        timeSec += deltaTimeSec;
        ++frame;
    }
};

}  // namespace eng
