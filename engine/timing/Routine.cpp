#include "engine/timing/Routine.h"

#include <algorithm>

namespace eng {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

bool Routine::ready(const Clock& clock) const {
    if (done()) return false;
    const RoutineWait& wait = m_handle.promise().wait;
    if (!wait.armed || clock.frame <= wait.suspendedOnFrame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::Seconds: return clock.timeSec >= wait.wakeTimeSec;
        case RoutineWait::Kind::Until: return wait.condition();
    }
    return false;
}

void Routine::resume(const Clock& clock) {
    m_handle.resume();
    if (m_handle.done()) return;
    RoutineWait& wait = m_handle.promise().wait;
    wait.armed = true;
    wait.suspendedOnFrame = clock.frame;
    wait.wakeTimeSec = wait.kind == RoutineWait::Kind::Seconds ? clock.timeSec + wait.seconds : 0.0;
}

void NextFrame::await_suspend(co::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0f, {}};
}

void WaitSeconds::await_suspend(co::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = {RoutineWait::Kind::Seconds, seconds, {}};
}

void WaitUntil::await_suspend(co::coroutine_handle<Routine::promise_type> h) {
    h.promise().wait = {RoutineWait::Kind::Until, 0.0f, std::move(condition)};
}

void RoutineList::start(Routine routine, const Clock& clock) {
    if (routine.done()) return;
    // Resume before storing: the first step may start further routines on this list.
    routine.resume(clock);
    if (!routine.done()) m_routines.push_back(std::move(routine));
}

void RoutineList::tick(const Clock& clock) {
    if (m_ticking) return;
    m_ticking = true;
    // Index loop over the count at entry: a step may start routines, which wait for the next tick.
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count && i < m_routines.size(); ++i) {
        if (m_routines[i].ready(clock)) {
            Routine running = std::move(m_routines[i]);
            running.resume(clock);
            // stopAll() inside the step empties the list (the running routine then just ends here),
            // and routines the step started after it may fill slot i again: only an empty slot is ours.
            if (i < m_routines.size() && m_routines[i].done()) m_routines[i] = std::move(running);
        }
    }
    std::erase_if(m_routines, [](const Routine& r) { return r.done(); });
    m_ticking = false;
}

std::size_t RoutineList::running() const {
    return static_cast<std::size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                                  [](const Routine& r) { return !r.done(); }));
}

double RoutineList::secondsUntilWake(const Clock& clock) const {
    double next = -1.0;
    for (const Routine& r : m_routines) {
        if (r.done()) continue;
        const RoutineWait& wait = r.wait();
        const double in = wait.kind == RoutineWait::Kind::Seconds ? std::max(0.0, wait.wakeTimeSec - clock.timeSec) : 0.0;
        next = next < 0.0 ? in : std::min(next, in);
    }
    return next;
}

}  // namespace eng
