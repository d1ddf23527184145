#include "engine/input/PointerDispatcher.h"

#include <cmath>

#include "engine/render/DrawOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSize.h"

namespace eng {

GameObject* PointerDispatcher::selected() const {
    Button* b = m_selected.get();
    return b ? &b->gameObject() : nullptr;
}

Button* PointerDispatcher::hitTest(const Scene& scene, const Camera& camera, Vec2 screen) const {
    const Vec3 world = camera.screenToWorld({screen.x, screen.y, 0.0f});
    std::vector<DrawItem> items = drawOrder(scene);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        GameObject& o = *it->object;
        Button* button = o.get<Button>();
        const Image* image = o.get<Image>();
        const bool blocks = image && image->enabled() && image->raycastTarget;
        if ((!button || !button->enabled()) && !blocks) continue;
        const RectSize* rect = o.get<RectSize>();
        if (!rect) continue;
        const Vec3 c = o.position();
        if (std::fabs(world.x - c.x) > 0.5f * rect->size.x || std::fabs(world.y - c.y) > 0.5f * rect->size.y) continue;
        return button && button->enabled() ? button : nullptr;
    }
    return nullptr;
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
        if (m_finger && *m_finger != e.finger) return;
    }
    m_position = e.screen;
    switch (e.kind) {
        case Event::Kind::Down: {
            m_held = true;
            Button* hit = hitTest(scene, camera, e.screen);
            m_pressed = hit ? hit->weakAs<Button>() : Weak<Button>();
            m_hovered = m_pressed;
            if (hit && hit->interactable()) m_selected = m_pressed;
            if (hit && hit->onPointerDown) hit->onPointerDown();
            break;
        }
        case Event::Kind::Move: {
            if (!m_held) break;
            Button* hit = hitTest(scene, camera, e.screen);
            if (hit == m_hovered.get()) break;
            m_hovered = hit ? hit->weakAs<Button>() : Weak<Button>();
            if (hit && hit->onPointerEnter) hit->onPointerEnter();
            break;
        }
        case Event::Kind::Up: {
            m_held = false;
            m_finger.reset();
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
        case Event::Kind::Cancel:
            m_held = false;
            m_finger.reset();
            m_pressed = {};
            m_hovered = {};
            break;
    }
}

}  // namespace eng
