#include "engine/core/BlockPool.h"

#include <array>
#include <bit>

#if defined(__SANITIZE_ADDRESS__)
#define ENG_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_POOL_ASAN 1
#endif
#endif

#if defined(ENG_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace eng {

namespace {

// Size classes: 16-byte steps up to 128 bytes, then four steps to each doubling (160, 192, 224,
// 256, 320, ...), so that blocks of near sizes (a hit effect's particles, a coin's burst) serve
// each other and little is wasted in rounding up.
constexpr std::size_t kSmall = 128;
constexpr std::size_t kSmallClasses = kSmall / BlockPool::kGranule;
constexpr std::size_t kStepsPerDoubling = 4;
constexpr std::size_t kClasses = kSmallClasses + (12 - 7) * kStepsPerDoubling;  // up to 4096

std::size_t ClassOf(std::size_t size) {
    if (size <= kSmall) {
        return (size + BlockPool::kGranule - 1) / BlockPool::kGranule - 1;
    }
    const auto octave = static_cast<std::size_t>(std::bit_width(size - 1) - 1);  // 2^octave < size
    const std::size_t base = std::size_t{1} << octave;
    const std::size_t step = base / kStepsPerDoubling;
    const std::size_t k = (size - base + step - 1) / step;  // 1..4
    return kSmallClasses + (octave - 7) * kStepsPerDoubling + (k - 1);
}

// The bytes of a block of class `cls`.
std::size_t BlockSize(std::size_t cls) {
    if (cls < kSmallClasses) {
        return (cls + 1) * BlockPool::kGranule;
    }
    const std::size_t octave = 7 + (cls - kSmallClasses) / kStepsPerDoubling;
    const std::size_t base = std::size_t{1} << octave;
    return base + (base / kStepsPerDoubling) * ((cls - kSmallClasses) % kStepsPerDoubling + 1);
}

struct FreeNode {
    FreeNode* next;
};

// The free lists of one thread. Plain data, so that it can still be read after the thread's
// drain below has run (a static destroyed later may give a block back then).
struct FreeLists {
    std::array<FreeNode*, kClasses> head;
    std::array<FreeNode*, kClasses> tail;
    bool drained;
};
thread_local FreeLists tLists{};

// Gives every kept block back to the heap when the thread ends; later frees go straight there.
struct Drain {
    Drain() = default;
    Drain(const Drain&) = delete;
    Drain& operator=(const Drain&) = delete;
    ~Drain() {
        for (std::size_t cls = 0; cls < kClasses; ++cls) {
            while (FreeNode* node = tLists.head[cls]) {
#if defined(ENG_POOL_ASAN)
                ASAN_UNPOISON_MEMORY_REGION(node, BlockSize(cls));
#endif
                tLists.head[cls] = node->next;
                ::operator delete(static_cast<void*>(node));
            }
        }
        tLists.tail.fill(nullptr);
        tLists.drained = true;
    }
};

FreeLists& Lists() {
    thread_local Drain drain;  // constructed on first use, so destroyed before tLists is left
    return tLists;
}

bool Pooled(std::size_t size) {
    return size > 0 && size <= BlockPool::kLargest;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (!Pooled(size) || tLists.drained) {
        return ::operator new(size);
    }
    FreeLists& lists = Lists();
    const std::size_t cls = ClassOf(size);
    FreeNode* node = lists.head[cls];
    if (node == nullptr) {
        return ::operator new(BlockSize(cls));
    }
#if defined(ENG_POOL_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(node, BlockSize(cls));
#endif
    lists.head[cls] = node->next;
    if (lists.head[cls] == nullptr) {
        lists.tail[cls] = nullptr;
    } else {
        // A scene load takes many blocks of a class in a row, and their links were last touched
        // a whole level ago: the next one is fetched while this one is filled.
        __builtin_prefetch(lists.head[cls]);
    }
    return node;
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!Pooled(size) || tLists.drained) {
        ::operator delete(block);
        return;
    }
    FreeLists& lists = Lists();
    const std::size_t cls = ClassOf(size);
    auto* node = static_cast<FreeNode*>(block);
#if defined(ENG_POOL_ASAN)
    // Last in line: the block waits, poisoned, behind every other free block of its class.
    node->next = nullptr;
    if (lists.tail[cls] != nullptr) {
        ASAN_UNPOISON_MEMORY_REGION(lists.tail[cls], sizeof(FreeNode));
        lists.tail[cls]->next = node;
        ASAN_POISON_MEMORY_REGION(lists.tail[cls], BlockSize(cls));
    } else {
        lists.head[cls] = node;
    }
    lists.tail[cls] = node;
    ASAN_POISON_MEMORY_REGION(node, BlockSize(cls));
#else
    // First in line: the block most likely still in the cache goes out next.
    node->next = lists.head[cls];
    lists.head[cls] = node;
#endif
}

}  // namespace eng
