#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

/// Something a held pointer drags: a scrolling list, a scroll bar's handle. Its rectangle (RectSize)
/// takes presses as a surface that holds no button; a press on a button beneath it (a descendant)
/// first goes to the button as usual. Once the pointer has travelled more than `slopUnits` layout
/// units from where it went down, the drag takes over: the button loses its press (no up handler, no
/// click on release), every move goes to onDrag as a step in world units, and onEnd runs when the
/// pointer lifts or is cancelled. A press that lands while the surface still moves (a list gliding
/// after a fling) goes to onCatch first: when it returns true the press only stopped the surface and
/// takes no button, as a phone's list stops on a tap instead of opening what slid under the finger.
class Draggable final : public CopyableComponent<Draggable> {
public:
    float slopUnits = 24.0f;
    std::function<void()> onBegin;
    std::function<void(Vec2 step)> onDrag;
    std::function<void()> onEnd;
    std::function<bool()> onCatch;
};

}  // namespace eng
