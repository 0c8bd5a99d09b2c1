#pragma once

// Base of everything a Ref can point at (scene objects and their components). An object hands
// out one small life record that outlives it, so a Ref held anywhere (even in a static member
// across scene loads or engines) reads empty once the object is gone.

#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/core/BlockPool.h"

namespace eng {

class Engine;
class Object;

// Shared between an object and every Ref to it; freed when the last of them lets go.
struct LifeRecord {
    Object* target = nullptr;
    std::uint32_t refs = 0;

    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        BlockPool::Free(block, size);
    }
};

class Object {
public:
    Object() = default;
    // A copy is a new object: it gets its own identity, never the original's handles.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects and components live in recycled memory (the sized delete gets the size of the
    // most derived class, the destructor being virtual).
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        BlockPool::Free(block, size);
    }
    // A class aligned beyond the pool's steps takes its memory from the heap as usual.
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    // The global delete without the size: compilers that do not turn on sized deallocation
    // (clang before 19) have no sized, aligned global form.
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    // True from the moment the object is marked for destruction (deferred or immediate).
    bool isDestroying() const { return destroying_; }
    // The engine-wide serial number of this object, unique per engine run.
    std::uint64_t instanceId() const { return instanceId_; }

    // The engine whose scene holds this object; nullptr for one in no scene.
    virtual Engine* homeEngine() const { return nullptr; }

    // Used by Ref; creates the life record on first use.
    LifeRecord* AcquireLife();
    static void ReleaseLife(LifeRecord* life);

protected:
    void MarkDestroying() { destroying_ = true; }
    // Cuts every Ref loose at once; called when the object is destroyed for good.
    void ReleaseHandles();

private:
    friend class Scene;
    friend class GameObject;
    LifeRecord* life_ = nullptr;
    std::uint64_t instanceId_ = 0;
    bool destroying_ = false;
};

}  // namespace eng
