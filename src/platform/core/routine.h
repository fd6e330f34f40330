#pragma once
// Routines: functions that run across frames. A behaviour starts one with
//   StartRoutine(Blink());   where   Routine Blink() { co_await WaitSeconds{0.5f}; ... }
// A routine runs at once until its first wait, then resumes in the routines phase of the frame in
// which its wait is over. Awaiters only record what they wait for (no symmetric transfer), so the
// same code runs on toolchains without tail calls.
#include "platform/core/coroutine_compat.h"

#include <cstdint>
#include <exception>
#include <functional>

namespace platform {

enum class WaitKind { None, Frame, Seconds, SecondsRealtime, Until };

struct RoutineWait {
    WaitKind Kind = WaitKind::None;
    double Amount = 0.0;             // seconds, for the timed waits
    std::function<bool()> Condition; // for Until
};

class Routine {
public:
    struct promise_type {
        RoutineWait Wait;
        std::exception_ptr Error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { Error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    // Runs until the next wait or the end; rethrows what the routine threw.
    void Resume();
    const RoutineWait& Wait() const { return _handle.promise().Wait; }

private:
    Handle _handle;
};

namespace detail {
template <WaitKind K> struct WaitAwaiter {
    double Amount = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().Wait = RoutineWait{K, Amount, {}}; }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resume after this many seconds of scaled game time.
struct WaitSeconds : detail::WaitAwaiter<WaitKind::Seconds> {
    explicit WaitSeconds(float seconds) { Amount = seconds; }
};
// Resume after this many seconds of real (unscaled) time.
struct WaitSecondsRealtime : detail::WaitAwaiter<WaitKind::SecondsRealtime> {
    explicit WaitSecondsRealtime(float seconds) { Amount = seconds; }
};
// Resume in the next frame.
struct WaitFrame : detail::WaitAwaiter<WaitKind::Frame> {};
// Resume in the first routines phase in which `condition` holds (checked once a frame).
struct WaitUntil {
    std::function<bool()> Condition;
    bool await_ready() const { return Condition && Condition(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().Wait = RoutineWait{WaitKind::Until, 0.0, Condition};
    }
    void await_resume() const noexcept {}
};

// Names a started routine, for StopRoutine. Zero names none.
struct RoutineHandle {
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
};

} // namespace platform
