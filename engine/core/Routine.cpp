#include "engine/core/Routine.h"

#include <exception>
#include <new>

#include "engine/core/BlockPool.h"

namespace eng {

namespace {
thread_local std::size_t tLiveFrames = 0;
}  // namespace

// Frames share the recycled blocks of the scene's objects (engine/core/BlockPool.h).
void* RoutineFramePool::Allocate(std::size_t size) {
    void* frame = BlockPool::Allocate(size);
    ++tLiveFrames;
    return frame;
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    --tLiveFrames;
    BlockPool::Free(frame, size);
}

std::size_t RoutineFramePool::liveFrames() {
    return tLiveFrames;
}

void Routine::promise_type::unhandled_exception() const noexcept {
    std::terminate();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    if (p.continuation) {
        // Back to the routine that awaited this one, in the same step.
        p.wait->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

Routine::Handle Routine::Release() noexcept {
    Handle h = handle_;
    handle_ = {};
    return h;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.wait = parent.promise().wait;
    child.continuation = parent;
    child.wait->leaf = handle_;
    return handle_;  // run the inner routine's first step now
}

}  // namespace eng
