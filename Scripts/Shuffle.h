#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Script.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

/// Rearranges the letter wheel. It sits on the container of the wheel's letter buttons: a press
/// glides every letter to the centre (0.3 s), then out to the slot markers (objects tagged
/// "buttonPos") in the current slot order (0.3 s); the shuffle button stays blocked until then.
/// Only positions change, so tracing works throughout. The slot order is drawn at scene start and
/// drawn again after each spread glide, ready for the next press.
class Shuffle : public eng::Script {
public:
    eng::GameObject* center = nullptr;

    void start() override;
    /// Bound to the shuffle button's click, with that button as the argument.
    void mixButtons(eng::Button* b);
    /// Forward Fisher-Yates on the shared generator: every order equally likely, the current one too.
    void ShuffleButtons(std::vector<eng::GameObject*>& b);
    /// The gather glide, towards the centre.
    eng::Routine moveToX(eng::GameObject* fromPosition, eng::Vec3 toPosition, float duration, eng::Button* b);
    /// The spread glide, towards a slot.
    eng::Routine moveToY(eng::GameObject* fromPosition, eng::Vec3 toPosition, float duration, eng::Button* b);

    const std::vector<eng::Button*>& letterButtons() const { return buttons; }
    const std::vector<eng::GameObject*>& slotOrder() const { return buttonPositions; }

    static constexpr float kGlideSec = 0.3f;

private:
    void spread(eng::Button* b);

    std::vector<eng::Button*> buttons;
    std::vector<eng::GameObject*> buttonPositions;
    int gathering = 0;  // gather glides still running
};
