/*
 * Replaces the program's global allocation operators so that heap use can be measured per thread.
 * The throwing forms of new go through two helpers, which bump a thread-local count, call the
 * observer if one is set, and then take the memory from the C heap. The matching deletes hand it
 * back with free and leave the count alone, so the figure only grows.
 */
#include "tests/support/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace counting_new {
namespace {

thread_local long long tBlocks = 0;
std::atomic<Observer> gObserver{nullptr};

void* Take(std::size_t size) {
    ++tBlocks;
    if (const Observer observer = gObserver.load(std::memory_order_relaxed)) {
        observer(size);
    }
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // takes one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* TakeAligned(std::size_t size, std::align_val_t align) {
    ++tBlocks;
    if (const Observer observer = gObserver.load(std::memory_order_relaxed)) {
        observer(size);
    }
    // The mask rounds up correctly because an alignment is a power of two: 20 bytes at step 16
    // give 35 & ~15 = 32.
    const auto step = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a whole number of steps.
    if (void* p = std::aligned_alloc(step, (size + step - 1) & ~(step - 1))) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

long long OnThisThread() {
    return tBlocks;
}

void Observe(Observer observer) {
    gObserver.store(observer, std::memory_order_relaxed);
}

}  // namespace counting_new

void* operator new(std::size_t size) {
    return counting_new::Take(size);
}
void* operator new[](std::size_t size) {
    return counting_new::Take(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return counting_new::TakeAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return counting_new::TakeAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
