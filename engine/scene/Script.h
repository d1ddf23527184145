#pragma once
#include "engine/scene/Component.h"
#include "engine/timing/Routine.h"

namespace eng {

class Runtime;

/// A behaviour component. Hook order for one script: awake() when its object is first active in a
/// loaded scene (or when it is copied in), start() before its first update(), update() every frame,
/// onDestroy() in the end-of-frame sweep that removes it. Base hooks are empty: overrides never chain.
/// Routines started here end when the script is destroyed.
class Script : public Component {
public:
    Script() = default;
    // A copy is a new script: not awoken, not started, no routines.
    Script(const Script& other) : Component(other) {}
    virtual void awake() {}
    virtual void start() {}
    virtual void update(float dtSec) { (void)dtSec; }
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool hasFocus) { (void)hasFocus; }

    /// Runs the routine's first step now; the rest follow frame by frame on the scene's clock.
    void startRoutine(Routine routine);
    /// The runtime that plays this script's scene: settings, scenes, pointer and the platform object.
    Runtime& runtime() const;
    void stopAllRoutines() { m_routines.stopAll(); }
    RoutineList& routines() { return m_routines; }

    /// Scripts are not copied with their object unless they derive from CopyableScript.
    std::unique_ptr<Component> clone() const override { return nullptr; }

    bool awoken() const { return m_awoken; }
    bool started() const { return m_started; }

private:
    friend class Scene;
    bool m_awoken = false;
    bool m_started = false;
    bool m_destroyed = false;
    RoutineList m_routines;  // last member: routine frames die before the state they touch
};

template <class Derived>
class CopyableScript : public Script {
public:
    std::unique_ptr<Component> clone() const override {
        auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
        return copy;
    }
};

}  // namespace eng
