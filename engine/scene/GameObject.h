#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class Scene;
class Script;

/// A node of a scene: name, tag, active flag, ordered children, a position relative to its parent and
/// components. Its parent (or, for a root, the scene) owns it. Removal is always deferred: destroy()
/// marks it and the scene sweeps it at the end of the frame, children included.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return *m_scene; }
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }

    bool activeSelf() const { return m_active; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    GameObject* parent() const { return m_parent; }
    std::size_t childCount() const { return m_children.size(); }
    GameObject* child(std::size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }
    int siblingIndex() const;
    GameObject& createChild(std::string name);
    /// Moves this object under newParent (nullptr: a root) as its last child. With worldPositionStays the
    /// object keeps its place on screen; without, it keeps its local position values.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    /// Puts the children in the order of `key` (smaller first); children with equal keys keep their
    /// order. Later children draw over earlier ones and take the pointer first.
    void sortChildren(const std::function<int(const GameObject&)>& key);

    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 position) { m_localPosition = position; }
    Vec3 position() const;
    void setPosition(Vec3 worldPosition);

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        component.m_kind = detail::kindOf<T>();
        attach(std::move(owned));
        return component;
    }
    template <class T>
    T* get() const {
        for (const std::unique_ptr<Component>& c : m_components)
            if (T* typed = Component::cast<T>(c.get())) return typed;
        return nullptr;
    }
    /// Depth-first, this object first; objects that are not active in the hierarchy are skipped
    /// unless includeInactive.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collect<T>(found, includeInactive, true);
        return found.empty() ? nullptr : found.front();
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collect<T>(found, includeInactive, false);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// Marks the object for removal at the end of the frame, or after delaySec of game time.
    void destroy(float delaySec = 0.0f);
    bool isPendingDestroy() const { return m_destroyAt >= 0.0; }
    double destroyAt() const { return m_destroyAt; }
    /// The object (a root) and its children survive scene loads.
    void keepAcrossLoads() { m_keepAcrossLoads = true; }
    bool keptAcrossLoads() const { return m_keepAcrossLoads; }

    /// Deep copy of this object's subtree with every copyable component, not yet in the tree.
    std::unique_ptr<GameObject> cloneTree() const;

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> detach();
    void adopt(std::unique_ptr<GameObject> child);
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const std::unique_ptr<Component>& c : m_components)
            if (T* typed = Component::cast<T>(c.get())) {
                out.push_back(typed);
                if (firstOnly) return;
            }
        for (const std::unique_ptr<GameObject>& child : m_children) {
            child->collect<T>(out, includeInactive, firstOnly);
            if (firstOnly && !out.empty()) return;
        }
    }

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_active = true;
    bool m_keepAcrossLoads = false;
    double m_destroyAt = -1.0;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    Vec3 m_localPosition{};
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace eng
