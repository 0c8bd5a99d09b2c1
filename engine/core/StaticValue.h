#pragma once

// A static value kept across scene loads (a flag of the run) that returns to its default when
// the engine that last set it is destroyed: the next launch in the same process starts afresh.
//
//   static eng::StaticValue<bool> isRestart_;       // false until set
//   if (isRestart_) ...;  isRestart_.Set(*this, true);

#include <utility>

#include "engine/core/EngineStatic.h"

namespace eng {

template <class T>
class StaticValue final : public EngineStatic {
public:
    StaticValue() = default;
    explicit StaticValue(T initial) : initial_(initial), value_(std::move(initial)) {}

    const T& get() const { return value_; }
    operator const T&() const { return value_; }

    // Sets the value on behalf of an object of an engine, whose end restores the default.
    void Set(const Object& setter, T value) {
        value_ = std::move(value);
        engine_ = EngineOf(setter);
        if (engine_ != nullptr) {
            Bind(*engine_);
        }
    }

private:
    void EndEngine(Engine& engine) override {
        if (engine_ == &engine) {
            value_ = initial_;
            engine_ = nullptr;
        }
    }

    T initial_{};
    T value_{};
    Engine* engine_ = nullptr;  // the engine that set the value last
};

}  // namespace eng
