#include "engine/scene/Scene.h"

#include <algorithm>

#include <stdexcept>

#include "engine/Runtime.h"
#include "engine/scene/Script.h"
#include "engine/timing/Clock.h"

namespace eng {

namespace {
// Stands in when no runtime is attached, so destroy() and startRoutine() still have a time to
// count from: zero.
const Clock kStoppedClock{};
}

Runtime& Scene::runtime() const {
    if (!m_runtime) throw std::logic_error("this scene is not played by a runtime");
    return *m_runtime;
}

Platform* Scene::platform() const { return m_runtime ? &m_runtime->platform() : nullptr; }

const Clock& Scene::clock() const { return m_runtime ? m_runtime->clock() : kStoppedClock; }

Runtime& Script::runtime() const { return gameObject().scene().runtime(); }

void Script::startRoutine(Routine routine) { m_routines.start(std::move(routine), gameObject().scene().clock()); }

Scene::~Scene() {
    // Teardown without hooks: the app is ending, and scripts may not touch each other any more.
    m_scripts.clear();
    m_pendingDestroy.clear();
    // Freed here, while the other lists still exist: object destructors call forgetScript() and
    // forgetPending(), and members declared after m_roots would be destroyed before it.
    m_roots.clear();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent)
        parent->adopt(std::move(object));
    else
        adoptRoot(std::move(object));
    return ref;
}

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    std::unique_ptr<GameObject> copy = original.cloneTree();
    GameObject& ref = *copy;
    // The copy becomes a root first because setParent() takes it out of the root list again.
    adoptRoot(std::move(copy));
    // As a root, the copy's world position equals the template's local one. With local x 2 and a
    // parent at x 10, it ends at world x 12, or at 2 if worldPositionStays.
    if (parent) ref.setParent(parent, worldPositionStays);
    wake(ref);
    return ref;
}

void Scene::forEach(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // Checking the object's own flag is enough, since the walk does not go below an inactive
        // parent.
        if (!includeInactive && !o.activeSelf()) return;
        visit(o);
        for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    };
    for (std::size_t i = 0; i < m_roots.size(); ++i) walk(*m_roots[i]);
}

GameObject* Scene::find(std::string_view name) const {
    GameObject* found = nullptr;
    // The walk cannot be stopped early, so the test on found keeps the first match.
    forEach([&](GameObject& o) { if (!found && o.name() == name) found = &o; }, false);
    return found;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    forEach([&](GameObject& o) { if (o.tag() == tag) found.push_back(&o); }, false);
    return found;
}

void Scene::registerScript(Script* script) { m_scripts.push_back(script); }

void Scene::forgetScript(Script* script) {
    std::replace(m_scripts.begin(), m_scripts.end(), script, static_cast<Script*>(nullptr));
}

void Scene::markPending(GameObject* object) { m_pendingDestroy.push_back(object); }

void Scene::forgetPending(GameObject* object) { std::erase(m_pendingDestroy, object); }

void Scene::adoptRoot(std::unique_ptr<GameObject> object) {
    object->m_parent = nullptr;
    m_roots.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::takeRoot(GameObject* object) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [object](const auto& r) { return r.get() == object; });
    if (it == m_roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_roots.erase(it);
    return owned;
}

// Runs after the copy has its final parent, so awake() sees the right place and active state.
// Scripts in inactive branches are passed over and wake in wakeAll() or startPending() once
// active.
void Scene::wake(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (Script* script : object.getAllInChildren<Script>()) {
        if (script->m_awoken) continue;
        script->m_awoken = true;
        script->awake();
    }
}

void Scene::wakeAll() {
    // Index loop: awake() may create objects, whose scripts wake on creation.
    for (std::size_t i = 0; i < m_scripts.size(); ++i) {
        Script* script = m_scripts[i];
        // A disabled script is still awoken; being enabled matters from start() on.
        if (!script || script->m_awoken || !script->gameObject().activeInHierarchy()) continue;
        script->m_awoken = true;
        script->awake();
    }
}

void Scene::startPending() {
    for (std::size_t i = 0; i < m_scripts.size(); ++i) {
        Script* script = m_scripts[i];
        if (!script || script->m_started || script->m_destroyed) continue;
        if (!script->enabled() || !script->gameObject().activeInHierarchy()) continue;
        // Catches objects that became active or were created since the last wakeAll().
        if (!script->m_awoken) {
            script->m_awoken = true;
            script->awake();
        }
        script->m_started = true;
        script->start();
    }
}

void Scene::updateScripts(float dtSec) {
    for (std::size_t i = 0; i < m_scripts.size(); ++i) {
        Script* script = m_scripts[i];
        // A script added during this pass is reached by the loop but not yet started, so its first
        // update() waits until startPending() has run.
        if (!script || !script->m_started || script->m_destroyed) continue;
        if (!script->enabled() || !script->gameObject().activeInHierarchy()) continue;
        script->update(dtSec);
    }
}

void Scene::tickRoutines(const Clock& clock) {
    for (std::size_t i = 0; i < m_scripts.size(); ++i) {
        Script* script = m_scripts[i];
        // Routines go on while their script is disabled or its object inactive; destruction is
        // what ends them.
        if (script && !script->m_destroyed) script->m_routines.tick(clock);
    }
}

void Scene::broadcastFocus(bool hasFocus) {
    for (std::size_t i = 0; i < m_scripts.size(); ++i) {
        Script* script = m_scripts[i];
        if (script && script->m_awoken && !script->m_destroyed) script->onApplicationFocus(hasFocus);
    }
}

double Scene::nextDestroyAt() const {
    double next = -1.0;
    for (const GameObject* o : m_pendingDestroy)
        if (next < 0.0 || o->destroyAt() < next) next = o->destroyAt();
    return next;
}

// Parents retire before their children. The flag is set before the hook so no script retires
// twice, a script that never awoke gets no onDestroy(), and stopping routines last also ends those
// the hook started.
void Scene::retireScripts(GameObject& object) {
    for (const std::unique_ptr<Component>& c : object.components()) {
        auto* script = dynamic_cast<Script*>(c.get());
        if (!script || script->m_destroyed) continue;
        script->m_destroyed = true;
        if (script->m_awoken) script->onDestroy();
        script->m_routines.stopAll();
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) retireScripts(*object.child(i));
}

void Scene::destroyNow(GameObject* object) {
    retireScripts(*object);
    std::vector<GameObject*> doomed;
    std::function<void(GameObject&)> gather = [&](GameObject& o) {
        doomed.push_back(&o);
        for (std::size_t i = 0; i < o.childCount(); ++i) gather(*o.child(i));
    };
    // Gathered after the hooks, so children they added are included; both lists then let go of the
    // whole subtree before it is freed.
    gather(*object);
    std::erase_if(m_pendingDestroy, [&](GameObject* p) { return std::find(doomed.begin(), doomed.end(), p) != doomed.end(); });
    for (GameObject* o : doomed)
        for (const std::unique_ptr<Component>& c : o->components())
            if (auto* script = dynamic_cast<Script*>(c.get()))
                std::replace(m_scripts.begin(), m_scripts.end(), script, static_cast<Script*>(nullptr));
    std::unique_ptr<GameObject> owned = object->detach();
    owned.reset();
}

void Scene::sweep(double nowSec) {
    // Removals run after every update of the frame: erasing earlier would free objects whose
    // handlers are still on the stack. onDestroy may mark more objects, so loop until none is due.
    for (;;) {
        // Searched afresh each round, because destroyNow() and the hooks it runs change the list.
        // At time 4, a removal due at 3 is carried out and one due at 4.5 stays.
        auto due = std::find_if(m_pendingDestroy.begin(), m_pendingDestroy.end(),
                                [nowSec](GameObject* o) { return o->destroyAt() <= nowSec; });
        if (due == m_pendingDestroy.end()) break;
        destroyNow(*due);
    }
    std::erase(m_scripts, nullptr);
}

void Scene::unloadForSceneChange() {
    // Collected first, since destroyNow() erases from m_roots. The keep flag is read on roots
    // alone, so it does not save a child.
    std::vector<GameObject*> leaving;
    for (const auto& root : m_roots)
        if (!root->keptAcrossLoads()) leaving.push_back(root.get());
    for (GameObject* root : leaving) destroyNow(root);
    std::erase(m_scripts, nullptr);
}

}  // namespace eng
