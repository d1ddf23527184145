#pragma once
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Runtime;
class Scene;
}  // namespace eng

/// The round speaker button, named "sound", that mutes and unmutes every sound. A click flips the
/// stored choice (settings key "sound") and the platform's mute switch, and swaps the icon; unmuting
/// answers with a click sound. Pressing it is the one way to toggle, so the M key clicks it too.
eng::GameObject& addSoundToggle(eng::Scene& scene, eng::GameObject* parent, eng::Vec3 position);

namespace sounds {
/// Flips the sound choice as the speaker button does, for screens that have none.
void toggleSound(eng::Runtime& runtime);
}  // namespace sounds
