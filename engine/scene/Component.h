#pragma once
#include <memory>
#include <type_traits>

namespace eng {

class GameObject;
class Component;

/// A non-owning reference that turns empty once its component is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::weak_ptr<Component*> ref) : m_ref(std::move(ref)) {}
    T* get() const {
        std::shared_ptr<Component*> alive = m_ref.lock();
        return alive ? static_cast<T*>(*alive) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<Component*> m_ref;
};

namespace detail {
/// One address per component type: a cheaper identity than RTTI for the per-frame component look-ups.
template <class T>
const void* kindOf() {
    static const char key = 0;
    return &key;
}
}  // namespace detail

/// Something attached to a GameObject. The object owns it; it dies with the object.
/// clone() makes the copy used when a template object is copied; nullptr leaves it out of the copy.
class Component {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *m_owner; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    /// Empties every Weak reference to this component, as its destruction would: whoever held one
    /// lets it go (a recycled list item is a new thing to them).
    void dropWeakReferences() { m_alive = std::make_shared<Component*>(this); }

    virtual std::unique_ptr<Component> clone() const = 0;

protected:
    Component() = default;
    // A copy belongs to nobody until it is attached, and has a lifetime token of its own.
    Component(const Component& other) : m_enabled(other.m_enabled), m_kind(other.m_kind) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    GameObject* m_owner = nullptr;
    bool m_enabled = true;
    const void* m_kind = nullptr;  // detail::kindOf<its type>(), set when it is added to an object
    std::shared_ptr<Component*> m_alive = std::make_shared<Component*>(this);

public:
    /// The component as a T, or nullptr. Final component types are told apart by their kind alone.
    template <class T>
    static T* cast(Component* c) {
        if constexpr (std::is_final_v<T>) {
            return c && c->m_kind == detail::kindOf<T>() ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

    template <class T>
    Weak<T> weakAs() const { return Weak<T>(m_alive); }
};

/// Components that copy member-wise when their object is copied.
template <class Derived>
class CopyableComponent : public Component {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng
