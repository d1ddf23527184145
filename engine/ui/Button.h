#pragma once
#include "engine/core/Math.h"
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/KeyedListeners.h"
#include "engine/scene/Component.h"

namespace eng {

/// A pressable control. Click listeners run on a release over the button that took the press, while
/// it is interactable. The pointer handlers (down, enter, up) run whatever the interactable flag says,
/// as scene event bindings do. The cancel handler runs when the press it took is taken away before
/// any release (see PointerDispatcher), so whatever the press began can be undone.
class Button final : public CopyableComponent<Button> {
public:
    using Handler = std::function<void()>;

    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable) { m_interactable = interactable; }

    /// Adds a click listener. A listener added again under the same key replaces the old one, so a
    /// binding made twice still runs once per click. A null key always adds.
    void addClickListener(Handler handler, const void* key = nullptr);
    void removeClickListener(const void* key);
    std::size_t clickListenerCount() const { return m_click.size(); }
    void click();

    /// How far the press area reaches past the rectangle the button is drawn in (RectSize): on the
    /// left and top (growBefore), on the right and bottom (growAfter). A small icon takes a finger's
    /// press this way without growing on the screen; zero keeps that side as drawn.
    Vec2 growBefore{};
    Vec2 growAfter{};

    Handler onPointerDown;
    Handler onPointerEnter;
    Handler onPointerUp;
    Handler onPointerCancel;

private:
    bool m_interactable = true;
    KeyedListeners<Handler> m_click;
};

}  // namespace eng
