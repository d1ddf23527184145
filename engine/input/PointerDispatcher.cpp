#include "engine/input/PointerDispatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Draggable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSize.h"

namespace eng {

GameObject* PointerDispatcher::selected() const {
    Button* b = m_selected.get();
    return b ? &b->gameObject() : nullptr;
}

std::optional<HitArea> hitArea(const GameObject& object) {
    const RectSize* rect = object.get<RectSize>();
    if (!rect) return std::nullopt;
    const Vec3 c = object.position();
    HitArea area{{c.x - 0.5f * rect->size.x, c.y - 0.5f * rect->size.y}, {c.x + 0.5f * rect->size.x, c.y + 0.5f * rect->size.y}};
    if (const Button* button = object.get<Button>()) {
        area.min = area.min - button->growBefore;
        area.max = area.max + button->growAfter;
    }
    return area;
}

GameObject* PointerDispatcher::topAt(const Scene& scene, const Camera& camera, Vec2 screen) const {
    const Vec3 world = camera.screenToWorld({screen.x, screen.y, 0.0f});
    std::vector<DrawItem> items = drawOrder(scene);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        GameObject& o = *it->object;
        const Button* button = o.get<Button>();
        const Image* image = o.get<Image>();
        const Draggable* surface = o.get<Draggable>();
        const bool blocks = (image && image->enabled() && image->raycastTarget) || (surface && surface->enabled());
        if ((!button || !button->enabled()) && !blocks) continue;
        const std::optional<HitArea> area = hitArea(o);
        if (!area || !area->contains({world.x, world.y})) continue;
        return &o;
    }
    return nullptr;
}

Button* PointerDispatcher::hitTest(const Scene& scene, const Camera& camera, Vec2 screen) const {
    GameObject* top = topAt(scene, camera, screen);
    Button* button = top ? top->get<Button>() : nullptr;
    // When the top object is no enabled button, the search stops there, so a covered button is not
    // reached.
    return button && button->enabled() ? button : nullptr;
}

Draggable* PointerDispatcher::dragTargetAt(const Scene& scene, const Camera& camera, Vec2 screen) const {
    for (GameObject* o = topAt(scene, camera, screen); o; o = o->parent())
        if (Draggable* drag = o->get<Draggable>(); drag && drag->enabled()) return drag;
    return nullptr;
}

void PointerDispatcher::endDrag() {
    Draggable* drag = m_drag.get();
    const bool wasDragging = m_dragging;
    // Cleared before onEnd runs, so the handler sees no drag running and a nested call cannot end
    // it twice.
    m_drag = {};
    m_dragging = false;
    if (wasDragging && drag && drag->onEnd) drag->onEnd();
}

void PointerDispatcher::dispatch(const Scene& scene, const Camera& camera) {
    // Take the queue first: a handler may load a scene or queue nothing, but never our vector.
    std::vector<Event> events;
    events.swap(m_queue);
    for (const Event& e : events) handle(e, scene, camera);
}

void PointerDispatcher::handle(const Event& e, const Scene& scene, const Camera& camera) {
    if (!m_multiTouch) {
        if (e.kind == Event::Kind::Down && !m_finger) m_finger = e.finger;
        if (m_finger && *m_finger != e.finger && e.finger != kAnyFinger) return;
    }
    if (e.finger == kAnyFinger) {
        if (m_held) cancelPress();
        return;
    }
    m_position = e.screen;
    switch (e.kind) {
        case Event::Kind::Down: {
            if (m_held) {
                cancelPress();
                if (!m_multiTouch) m_finger = e.finger;  // the new press drives the pointer now
            }
            m_held = true;
            Button* hit = hitTest(scene, camera, e.screen);
            endDrag();
            Draggable* drag = dragTargetAt(scene, camera, e.screen);
            m_drag = drag ? drag->weakAs<Draggable>() : Weak<Draggable>();
            if (drag && drag->onCatch && drag->onCatch()) hit = nullptr;  // the press stopped a glide
            m_downWorld = m_lastWorld = camera.screenToWorld({e.screen.x, e.screen.y, 0.0f});
            m_pressed = hit ? hit->weakAs<Button>() : Weak<Button>();
            m_hovered = m_pressed;
            if (hit && hit->interactable()) m_selected = m_pressed;
            if (hit && hit->onPointerDown) hit->onPointerDown();
            break;
        }
        case Event::Kind::Move: {
            if (!m_held) break;
            if (Draggable* drag = m_drag.get()) {
                const Vec3 world = camera.screenToWorld({e.screen.x, e.screen.y, 0.0f});
                if (!m_dragging) {
                    const float dx = world.x - m_downWorld.x, dy = world.y - m_downWorld.y;
                    if (dx * dx + dy * dy > drag->slopUnits * drag->slopUnits) {
                        // The press becomes the drag: the button it took is let go unclicked.
                        m_dragging = true;
                        m_pressed = {};
                        m_hovered = {};
                        if (drag->onBegin) drag->onBegin();
                        m_lastWorld = m_downWorld;
                    }
                }
                if (m_dragging) {
                    if (drag->onDrag) drag->onDrag({world.x - m_lastWorld.x, world.y - m_lastWorld.y});
                    m_lastWorld = world;
                    break;
                }
            }
            Button* hit = hitTest(scene, camera, e.screen);
            if (hit == m_hovered.get()) break;
            m_hovered = hit ? hit->weakAs<Button>() : Weak<Button>();
            if (hit && hit->onPointerEnter) hit->onPointerEnter();
            break;
        }
        case Event::Kind::Up: {
            m_held = false;
            m_finger.reset();
            endDrag();
            Button* pressed = m_pressed.get();
            m_pressed = {};
            m_hovered = {};
            if (!pressed) break;
            const bool over = hitTest(scene, camera, e.screen) == pressed;
            if (pressed->onPointerUp) pressed->onPointerUp();
            // Removal is deferred to the end of the frame, so the button outlives its up handler.
            if (over && pressed->interactable()) pressed->click();
            break;
        }
        case Event::Kind::Cancel: cancelPress(); break;
    }
}

void PointerDispatcher::cancelPress() {
    Button* pressed = m_pressed.get();
    // The button is read first because this clears it.
    dropPress();
    if (pressed && pressed->onPointerCancel) pressed->onPointerCancel();
}

// Calls no button handler, though a running drag still gets its onEnd; the selection is kept.
void PointerDispatcher::dropPress() {
    m_held = false;
    m_finger.reset();
    endDrag();
    m_pressed = {};
    m_hovered = {};
}

}  // namespace eng
