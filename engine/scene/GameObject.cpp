/*
 * Keeps the object tree consistent while nodes are created, moved, marked and copied. A node in
 * the tree is owned by its parent's child list or the scene's root list, so a move takes ownership
 * out with detach() and hands it on through adopt() or adoptRoot(). World positions are not stored
 * but summed up the parent chain on demand. Scripts enter the scene's list as they are attached,
 * and destroy() records a due time for the scene's sweep.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/Script.h"
#include "engine/timing/Routine.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {}

GameObject::~GameObject() {
    // An object freed outside the sweep (a copy that never entered the tree, a scene torn down) must
    // not stay listed: the frame loop would call its scripts' hooks on freed memory.
    for (const std::unique_ptr<Component>& c : m_components)
        if (auto* script = dynamic_cast<Script*>(c.get())) m_scene->forgetScript(script);
    if (isPendingDestroy()) m_scene->forgetPending(this);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (!o->m_active) return false;
    return true;
}

void GameObject::setActive(bool active) { m_active = active; }

// Gives -1 for a parentless object that the scene does not list as a root, such as a fresh copy
// from cloneTree().
int GameObject::siblingIndex() const {
    if (!m_parent) {
        for (std::size_t i = 0; i < m_scene->rootCount(); ++i)
            if (m_scene->root(i) == this) return static_cast<int>(i);
        return -1;
    }
    for (std::size_t i = 0; i < m_parent->m_children.size(); ++i)
        if (m_parent->m_children[i].get() == this) return static_cast<int>(i);
    return -1;
}

GameObject& GameObject::createChild(std::string name) { return m_scene->createObject(std::move(name), this); }

Vec3 GameObject::position() const {
    Vec3 world = m_localPosition;
    for (const GameObject* p = m_parent; p; p = p->m_parent) world = world + p->m_localPosition;
    return world;
}

void GameObject::setPosition(Vec3 worldPosition) {
    // Positions simply add, with no scale or rotation: under a parent at x 10, world x 14 is
    // stored as 4.
    m_localPosition = m_parent ? worldPosition - m_parent->position() : worldPosition;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == m_parent) {
        // Re-attaching to the same parent still moves the object to the end, as a new last child.
        if (!newParent) return;
    }
    for (const GameObject* p = newParent; p; p = p->m_parent)
        if (p == this) return;  // cannot become its own descendant
    // Read before detach(), which clears m_parent and with it the offsets this sum needs.
    const Vec3 world = position();
    std::unique_ptr<GameObject> self = detach();
    if (newParent)
        newParent->adopt(std::move(self));
    else
        m_scene->adoptRoot(std::move(self));
    if (worldPositionStays) setPosition(world);
}

void GameObject::sortChildren(const std::function<int(const GameObject&)>& key) {
    std::vector<std::pair<int, std::unique_ptr<GameObject>>> keyed;
    keyed.reserve(m_children.size());
    for (std::unique_ptr<GameObject>& child : m_children) {
        // Children already keyed have left null slots in m_children, so key must judge its child
        // without looking at the siblings.
        const int k = key(*child);
        keyed.emplace_back(k, std::move(child));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) m_children[i] = std::move(keyed[i].second);
}

std::unique_ptr<GameObject> GameObject::detach() {
    if (!m_parent) return m_scene->takeRoot(this);
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Moved out before the erase, which would otherwise destroy the object this method runs on. A
    // caller that drops the result destroys the subtree.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    return self;
}

void GameObject::adopt(std::unique_ptr<GameObject> child) {
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->m_owner = this;
    if (auto* script = dynamic_cast<Script*>(component.get())) m_scene->registerScript(script);
    m_components.push_back(std::move(component));
}

// The earliest due time wins: destroy(5) at time 10 is due at 15, destroy() at 12 brings it
// forward to 12, and a later call changes nothing. The scene lists the object once, on the first
// mark.
void GameObject::destroy(float delaySec) {
    const double at = m_scene ? m_scene->clock().timeSec + std::max(0.0f, delaySec) : 0.0;
    if (isPendingDestroy() && m_destroyAt <= at) return;  // an earlier removal already stands
    const bool wasPending = isPendingDestroy();
    m_destroyAt = at;
    if (!wasPending) m_scene->markPending(this);
}

// The copied scripts register with the scene at once, before the copy is in the tree. A pending
// removal and the keep-across-loads flag are not carried over.
std::unique_ptr<GameObject> GameObject::cloneTree() const {
    auto copy = std::make_unique<GameObject>(*m_scene, m_name);
    copy->m_tag = m_tag;
    copy->m_active = m_active;
    copy->m_localPosition = m_localPosition;
    for (const std::unique_ptr<Component>& c : m_components)
        if (std::unique_ptr<Component> cc = c->clone()) copy->attach(std::move(cc));
    for (const std::unique_ptr<GameObject>& child : m_children) copy->adopt(child->cloneTree());
    return copy;
}

}  // namespace eng
