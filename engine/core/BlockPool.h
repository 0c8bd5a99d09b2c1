#pragma once

// Recycled memory for the small blocks a scene makes and drops while it plays: objects and
// their components, the life records of their Refs, their lists, particle storage, routine
// frames, the bigger callables of delayed calls and event handlers. A block given back is kept
// on a free list of its size class (16-byte steps up to 128 bytes, then four steps to each
// doubling, up to 4 KiB) and handed out again to the next request of that class, so a copy of a
// template made after one of its kind was destroyed (a hit effect, a coin's burst, the objects
// of the last level) takes nothing from the heap. Bigger blocks go straight to the heap. Memory
// is taken from the heap only when play needs more blocks of a class at once than it ever did
// (the first levels of a run), and kept until the thread ends.
//
// The lists are per thread (scenes live on the main thread); a block freed on another thread
// simply joins that thread's lists. Under the address sanitizer a block on a free list is
// poisoned, so a use after free is still reported, and the lists hand blocks out in the order
// they were freed, so a freed block stays poisoned as long as possible.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace eng {

class BlockPool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 4096;  // bigger blocks are not pooled

    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
};

// A standard allocator over the pool, for the lists of scene objects.
template <class T>
struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t), "the pool aligns to max_align_t");

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(BlockPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace eng
