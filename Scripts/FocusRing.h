#pragma once
#include "engine/scene/Script.h"

namespace eng {
class Scene;
}  // namespace eng

/// A ring around the button Enter would press on the card that shows (CardKeys), so a player on the
/// keyboard sees what the key does. It shows once a key has been used in the scene and goes at the
/// next press of a finger or the mouse, as a browser's keyboard focus does. It sits on "focusRing",
/// whose image is the ring; the script sizes it to the button each frame.
class FocusRing : public eng::Script {
public:
    static constexpr float kMargin = 14.0f;  // between the button's edge and the ring's middle

    /// The keyboard was used: the ring shows from now on, until the pointer goes down.
    bool keysInUse = false;

    void update(float dtSec) override;
    /// The ring of the running scene, or nullptr.
    static FocusRing* in(eng::Scene& scene);
};
