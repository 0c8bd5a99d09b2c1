#include "engine/core/Routine.h"

#include <array>
#include <exception>
#include <new>

namespace eng {

namespace {

// Size classes of 64 bytes up to 4 KiB; bigger frames (rare) go to the heap.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;

struct FreeNode {
    FreeNode* next;
};

struct FramePool {
    std::array<FreeNode*, kClasses> free{};
    std::size_t live = 0;

    FramePool() = default;
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;
    ~FramePool() {
        for (FreeNode*& head : free) {
            while (head != nullptr) {
                FreeNode* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    }
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Under the sanitizers every frame is a real allocation, so a use after free is caught.
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    FramePool& pool = Pool();
    ++pool.live;
    const std::size_t cls = ClassOf(size);
    if (!kPooling || cls >= kClasses) {
        return ::operator new(size);
    }
    if (FreeNode* node = pool.free[cls]) {
        pool.free[cls] = node->next;
        return node;
    }
    return ::operator new((cls + 1) * kGranule);
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    FramePool& pool = Pool();
    --pool.live;
    const std::size_t cls = ClassOf(size);
    if (!kPooling || cls >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeNode*>(frame);
    node->next = pool.free[cls];
    pool.free[cls] = node;
}

std::size_t RoutineFramePool::liveFrames() {
    return Pool().live;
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
