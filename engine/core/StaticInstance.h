#pragma once

// The static Instance of a manager: reads like a Ref to it, and ends with the engine its
// target lives in, even when no OnDestroy cleared it.
//
//   static Foo* Instance() { return instance_.get(); }
//   static eng::StaticInstance<Foo> instance_;
//   void Awake() override { if (!instance_) { instance_ = this; } }

#include <cstddef>

#include "engine/core/EngineStatic.h"
#include "engine/core/Ref.h"

namespace eng {

template <class T>
class StaticInstance final : public EngineStatic {
public:
    StaticInstance() = default;

    StaticInstance& operator=(T* target) {
        ref_ = target;
        engine_ = target != nullptr ? EngineOf(*target) : nullptr;
        if (engine_ != nullptr) {
            Bind(*engine_);
        }
        return *this;
    }
    StaticInstance& operator=(std::nullptr_t) {
        Clear();
        return *this;
    }

    // The target, or nullptr once it has been destroyed, cleared or its engine has ended.
    T* get() const { return ref_.get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    void EndEngine(Engine& engine) override {
        if (engine_ == &engine) {
            Clear();
        }
    }
    void Clear() {
        ref_.Reset();
        engine_ = nullptr;
    }

    Ref<T> ref_;
    Engine* engine_ = nullptr;  // the engine of the current target
};

}  // namespace eng
