#pragma once
#include "engine/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectSize.h"

namespace testsupport {

/// Where an object's rectangle lands on the screen, in pixels (a point where it has no size).
inline eng::Box screenBox(eng::Runtime& rt, const eng::GameObject& o) {
    const eng::RectSize* rect = o.get<eng::RectSize>();
    const eng::Vec2 half = rect ? rect->size * 0.5f : eng::Vec2{};
    const eng::Vec2 lo = rt.camera().worldToScreen(o.position() - eng::Vec3{half.x, half.y, 0.0f});
    const eng::Vec2 hi = rt.camera().worldToScreen(o.position() + eng::Vec3{half.x, half.y, 0.0f});
    return {lo.x, lo.y, hi.x, hi.y};
}

}  // namespace testsupport
