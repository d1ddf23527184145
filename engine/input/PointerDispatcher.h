#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class Button;
class Camera;
class Draggable;
class GameObject;
class Scene;

/// Where a press lands on an object, in world units: its rectangle (RectSize), grown on each side as
/// far as its button says.
struct HitArea {
    Vec2 min;
    Vec2 max;
    Vec2 size() const { return max - min; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};
/// Empty when the object has no rectangle.
std::optional<HitArea> hitArea(const GameObject& object);

/// Turns pointer events into button events the way a touch screen gives them: a press goes to the
/// top button under the finger, enter fires for every button the held finger moves into, and the
/// release goes to the button that took the press wherever the finger is lifted (its click listeners
/// run only when lifted over it). A cancel, as a touch screen sends when the system takes a finger
/// over, drops the held press: no up handler runs and nothing is clicked, but the button that took it
/// hears of it through its cancel handler. A press that comes while another is still held (its
/// release was never seen, as when the window lost the pointer) cancels the held one first. Events are queued and
/// dispatched at the start of the next frame. A press that travels past a Draggable's slop becomes
/// its drag (see Draggable): the button that took it is dropped and the moves go to the drag.
class PointerDispatcher {
public:
    struct Event {
        enum class Kind { Down, Move, Up, Cancel };
        Kind kind = Kind::Move;
        Vec2 screen{};
        int finger = 0;
    };

    void push(Event event) { m_queue.push_back(event); }
    /// The app lost focus: the held press, whichever finger or the mouse holds it, is cancelled in
    /// its turn after the events already queued (its release may never come to us).
    void cancelHeld() { m_queue.push_back({Event::Kind::Cancel, m_position, kAnyFinger}); }
    void dispatch(const Scene& scene, const Camera& camera);
    /// A new scene came in: the held press (a finger, the mouse or the keyboard's trace) belonged to
    /// the old one and ends as a cancel does, so whoever presses next drives the pointer.
    void dropPress();

    /// With multi-touch off, only the finger that went down first drives the pointer.
    void setMultiTouch(bool enabled) { m_multiTouch = enabled; }
    bool multiTouch() const { return m_multiTouch; }

    Vec2 screenPosition() const { return m_position; }
    bool held() const { return m_held; }
    bool pendingEvents() const { return !m_queue.empty(); }
    /// The object of the last interactable button pressed: the user interface's current selection.
    GameObject* selected() const;

    /// The top button under a screen point, or nullptr when none is there or a raycast image or a
    /// drag surface covers it.
    Button* hitTest(const Scene& scene, const Camera& camera, Vec2 screen) const;
    /// What a finger pressing at a screen point could drag: the Draggable of the top thing there (a
    /// button, a raycast image or a drag surface) or of its nearest ancestor that has one.
    Draggable* dragTargetAt(const Scene& scene, const Camera& camera, Vec2 screen) const;
    /// A drag is running: the held pointer went past the slop of what it pressed.
    bool dragging() const { return m_dragging; }

private:
    static constexpr int kAnyFinger = -1'000'000;
    void handle(const Event& event, const Scene& scene, const Camera& camera);
    GameObject* topAt(const Scene& scene, const Camera& camera, Vec2 screen) const;
    void endDrag();
    /// Drops the held press and tells the button that took it.
    void cancelPress();

    std::vector<Event> m_queue;
    bool m_multiTouch = true;
    std::optional<int> m_finger;
    bool m_held = false;
    Vec2 m_position{};
    Weak<Button> m_pressed;
    Weak<Button> m_hovered;
    Weak<Button> m_selected;
    Weak<Draggable> m_drag;  // what the held press may turn into a drag of
    bool m_dragging = false;
    Vec3 m_downWorld{};
    Vec3 m_lastWorld{};
};

}  // namespace eng
