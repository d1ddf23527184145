#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace eng {

struct Clock;
class Runtime;
struct Platform;
class Script;

/// Owns every GameObject of the running screen, plus the survivors kept across loads. Drives the
/// script hooks in registration order and destroys at one known point, the end-of-frame sweep.
/// Main thread only.
class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The runtime that plays this scene; its scripts reach the settings, the devices and the clock
    /// through it. Throws std::logic_error for a scene no runtime plays.
    Runtime& runtime() const;
    bool playing() const { return m_runtime != nullptr; }
    /// The platform object of the runtime that plays it (its devices), or nullptr when none does.
    Platform* platform() const;
    /// The game clock of the runtime that plays it (a clock standing at zero when none does).
    const Clock& clock() const;
    /// Called once by the runtime that owns the scene.
    void attach(Runtime& runtime) { m_runtime = &runtime; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Copies a template's subtree under parent (nullptr: a root), keeping the copy's local position
    /// values unless worldPositionStays; its scripts wake at once.
    GameObject& instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays = false);

    std::size_t rootCount() const { return m_roots.size(); }
    GameObject* root(std::size_t index) const { return index < m_roots.size() ? m_roots[index].get() : nullptr; }
    /// Depth-first over every object, parents before children.
    void forEach(const std::function<void(GameObject&)>& visit, bool includeInactive = true) const;
    GameObject* find(std::string_view name) const;  // first active object with that name
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;  // active objects only

    // Frame steps, called by the frame loop in this order.
    void wakeAll();
    void startPending();
    void updateScripts(float dtSec);
    void tickRoutines(const Clock& clock);
    void sweep(double nowSec);
    /// Destroys every object that is not kept across loads (their onDestroy hooks run).
    void unloadForSceneChange();
    void broadcastFocus(bool hasFocus);

    const std::vector<Script*>& scripts() const { return m_scripts; }
    bool hasPendingDestroy() const { return !m_pendingDestroy.empty(); }
    /// Earliest time at which a delayed removal is due; negative when none is pending.
    double nextDestroyAt() const;

private:
    friend class GameObject;
    void registerScript(Script* script);
    void forgetScript(Script* script);
    void forgetPending(GameObject* object);
    void markPending(GameObject* object);
    void adoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> takeRoot(GameObject* object);
    void wake(GameObject& object);
    void destroyNow(GameObject* object);
    void retireScripts(GameObject& object);

    Runtime* m_runtime = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Script*> m_scripts;  // registration order; retired entries become null until compacted
    std::vector<GameObject*> m_pendingDestroy;
};

}  // namespace eng
