/*
 * Splits a scene change in two: loadScene() checks the request and stores its index, and
 * applyPending() later swaps the objects, so a script asking for a load does not destroy itself
 * mid-call. A newer valid request replaces an older one.
 */
#include "engine/scene/SceneManager.h"

#include "engine/io/Log.h"
#include "engine/scene/Scene.h"

namespace eng {

bool SceneManager::loadScene(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size()) {
        (m_log ? *m_log : Log()).write("Scene " + std::to_string(index) + " is not in the build list");
        return false;
    }
    m_pending = index;
    return true;
}

bool SceneManager::loadScene(std::string_view name) {
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name == name) return loadScene(static_cast<int>(i));
    (m_log ? *m_log : Log()).write("Scene " + std::string(name) + " is not in the build list");
    return false;
}

const std::string& SceneManager::activeName() const {
    static const std::string none;
    return m_active >= 0 ? m_entries[static_cast<std::size_t>(m_active)].name : none;
}

bool SceneManager::applyPending(Scene& scene) {
    if (!m_pending) return false;
    const int index = *m_pending;
    // Cleared before the swap, so a load requested by an onDestroy(), build or awake() stays
    // pending for the next call.
    m_pending.reset();
    scene.unloadForSceneChange();
    m_active = index;
    m_entries[static_cast<std::size_t>(index)].build(scene);
    scene.wakeAll();
    return true;
}

}  // namespace eng
