#pragma once
#include <memory>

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

/// Something attached to a GameObject. The object owns it; it dies with the object.
/// clone() makes the copy used when a template object is copied; nullptr leaves it out of the copy.
class Component {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *m_owner; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    virtual std::unique_ptr<Component> clone() const = 0;

protected:
    Component() = default;
    // A copy belongs to nobody until it is attached, and has a lifetime token of its own.
    Component(const Component& other) : m_enabled(other.m_enabled) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    GameObject* m_owner = nullptr;
    bool m_enabled = true;
    std::shared_ptr<Component*> m_alive = std::make_shared<Component*>(this);

public:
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
