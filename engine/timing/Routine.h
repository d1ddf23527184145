#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::co
#else
#include <experimental/coroutine>
namespace eng::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::co
#endif
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/timing/Clock.h"

namespace eng {

/// What a suspended routine waits for. Every wait lasts at least until the next frame. An awaiter only
/// names the wait; the routine list that resumed the routine dates it on its clock (armed).
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Until };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> condition;
    bool armed = false;
    std::int64_t suspendedOnFrame = 0;
    double wakeTimeSec = 0.0;
};

/// A timed routine: a C++20 coroutine that awaits nextFrame(), seconds(s) or until(condition).
/// It starts suspended; RoutineList::start runs its first step at once.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool done() const { return !m_handle || m_handle.done(); }
    bool ready(const Clock& clock) const;
    /// Runs the next step; the wait it ends on is dated by `clock`, the frame it runs in.
    void resume(const Clock& clock);
    /// What it waits for now; only for a routine that is not done.
    const RoutineWait& wait() const { return m_handle.promise().wait; }

private:
    explicit Routine(co::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    co::coroutine_handle<promise_type> m_handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    // A condition that already holds does not suspend.
    bool await_ready() const { return condition(); }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

inline NextFrame nextFrame() { return {}; }
inline WaitSeconds seconds(float s) { return {s}; }
inline WaitUntil until(std::function<bool()> condition) { return {std::move(condition)}; }

/// The routines of one owner. Destroying the list destroys every routine frame it holds.
class RoutineList {
public:
    RoutineList() = default;
    // Copying an owner never copies its routines.
    RoutineList(const RoutineList&) {}
    RoutineList& operator=(const RoutineList&) { return *this; }

    /// Runs the routine's first step now, in the frame `clock` stands at.
    void start(Routine routine, const Clock& clock);
    void tick(const Clock& clock);
    void stopAll() { m_routines.clear(); }
    std::size_t running() const;
    /// Seconds of game time until one of them may go on: 0 when one waits for the next frame or a
    /// condition, the nearest timer otherwise; negative when none runs.
    double secondsUntilWake(const Clock& clock) const;

private:
    std::vector<Routine> m_routines;
    bool m_ticking = false;
};

}  // namespace eng
