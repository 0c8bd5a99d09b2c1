#pragma once

// Timed routines on C++20 coroutines. A routine is a member function returning eng::Routine,
// started on its owner component:
//
//   eng::Routine GameManager::EnableTouch(float delay) {
//       co_await eng::WaitForSeconds(delay);
//       disableTouch = false;
//   }
//   ...
//   StartRoutine(EnableTouch(1.0f));
//
// The first step runs inside StartRoutine. Parameters are copied into the routine's frame, so
// take them by value (std::string, not std::string_view or const&), and prefer member functions
// over lambdas: a coroutine lambda's captures live in the lambda object, not in the frame.
// A routine may co_await another Routine; the inner one runs as part of the outer one.
// Frames come from a pool, so a steady game starts routines without touching the heap.

#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace eng {

enum class WaitKind : std::uint8_t { NextFrame, Seconds, FixedStep };

// What the running step of a routine asked to wait for; read by the scheduler when it suspends.
struct RoutineWait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::coroutine_handle<> leaf;  // innermost routine to resume
};

// Routine frames in recycled memory (per thread; routines live on the main thread).
class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
    // Frames handed out and not yet returned on this thread.
    static std::size_t liveFrames();
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineWait ownWait;                   // used when this routine is the outermost one
        RoutineWait* wait = &ownWait;          // the outermost routine's wait record
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        [[noreturn]] void unhandled_exception() const noexcept;

        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFramePool::Free(frame, size);
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the frame over (to the scheduler); this object no longer owns it.
    Handle Release() noexcept;

    // co_await on a Routine runs it inside the awaiting routine until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineWait& w = *h.promise().wait;
        w.kind = kind;
        w.seconds = seconds;
        w.leaf = h;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume once at least this many seconds of game time have passed, in a later frame.
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {WaitKind::Seconds, seconds};
}
// Resume in the following frame (never again in the frame that asked).
inline detail::WaitAwaiter WaitNextFrame() {
    return {WaitKind::NextFrame, 0.0};
}
// Resume after the next physics step has run and its callbacks have been delivered.
inline detail::WaitAwaiter WaitFixedStep() {
    return {WaitKind::FixedStep, 0.0};
}

// Identifies a started routine, for StopRoutine. Zero is "none".
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace eng
