#pragma once

// A handle to a scene object or component that reads empty once its target is destroyed:
//   eng::Ref<CoinManager> Instance;   if (Instance) ... Instance->AddCoins(5);
// Copying a Ref is cheap (one counter); it never keeps its target alive.

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? static_cast<Object*>(target)->AcquireLife() : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    // A Ref to a derived kind converts to a Ref to its base.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref(const Ref& other) noexcept : life_(other.life_) { Retain(); }
    Ref(Ref&& other) noexcept : life_(other.life_) { other.life_ = nullptr; }
    Ref& operator=(const Ref& other) {
        if (life_ != other.life_) {
            Object::ReleaseLife(life_);
            life_ = other.life_;
            Retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Object::ReleaseLife(life_);
            life_ = other.life_;
            other.life_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* target) { return *this = Ref(target); }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~Ref() { Object::ReleaseLife(life_); }

    // The target, or nullptr once it has been destroyed (or was never set).
    T* get() const { return life_ && life_->target ? static_cast<T*>(life_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void Reset() {
        Object::ReleaseLife(life_);
        life_ = nullptr;
    }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    void Retain() noexcept {
        if (life_) {
            ++life_->refs;
        }
    }
    LifeRecord* life_ = nullptr;
};

// A Ref to a base narrowed to a derived kind; empty when the target is not of that kind.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace eng
