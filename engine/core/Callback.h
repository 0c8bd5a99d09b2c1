#pragma once

// A move-only callable for delayed calls and event handlers that keeps small callables (a
// lambda with a few captures: a pointer, a Ref, a number) inside itself, so that storing one
// takes nothing from the heap. A bigger one lives in a block of the pool (engine/core/
// BlockPool.h), which is recycled too. Called like std::function; an empty one is false.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/BlockPool.h"

namespace eng {

template <class Signature, std::size_t Capacity = 48>
class Callback;

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};
}  // namespace detail

template <class R, class... Args, std::size_t Capacity>
class Callback<R(Args...), Capacity> {
public:
    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept {}

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Callback> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    Callback(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      detail::IsStdFunction<D>::value) {
            if (!f) {
                return;  // an empty one stays empty
            }
        }
        if constexpr (kInline<D>) {
            target_ = ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
        } else {
            void* block = BlockPool::Allocate(sizeof(D));
            try {
                target_ = ::new (block) D(std::forward<F>(f));
            } catch (...) {
                BlockPool::Free(block, sizeof(D));
                throw;
            }
        }
        ops_ = &kOps<D>;
    }

    Callback(Callback&& other) noexcept { TakeFrom(other); }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    R operator()(Args... args) const {
        if (ops_ == nullptr) {
            throw std::bad_function_call();
        }
        return ops_->invoke(target_, std::forward<Args>(args)...);
    }

    void Reset() noexcept {
        if (ops_ != nullptr) {
            ops_->destroy(target_);
            ops_ = nullptr;
            target_ = nullptr;
        }
    }

    // Whether a callable of this kind is kept inside (no block of the pool).
    template <class F>
    static constexpr bool kInline =
        sizeof(F) <= Capacity &&
        alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

private:
    struct Ops {
        R (*invoke)(void* target, Args&&... args);
        // Moves the callable from `from` into `to` (empty), leaving `from` empty.
        void (*move)(Callback& to, Callback& from) noexcept;
        void (*destroy)(void* target) noexcept;
    };

    template <class D>
    static R Invoke(void* target, Args&&... args) {
        if constexpr (std::is_void_v<R>) {
            std::invoke(*static_cast<D*>(target), std::forward<Args>(args)...);
        } else {
            return std::invoke(*static_cast<D*>(target), std::forward<Args>(args)...);
        }
    }
    template <class D>
    static void Move(Callback& to, Callback& from) noexcept {
        if constexpr (kInline<D>) {
            D& source = *static_cast<D*>(from.target_);
            to.target_ = ::new (static_cast<void*>(to.buffer_)) D(std::move(source));
            source.~D();
        } else {
            to.target_ = from.target_;
        }
    }
    template <class D>
    static void Destroy(void* target) noexcept {
        static_cast<D*>(target)->~D();
        if constexpr (!kInline<D>) {
            BlockPool::Free(target, sizeof(D));
        }
    }
    template <class D>
    static constexpr Ops kOps{&Invoke<D>, &Move<D>, &Destroy<D>};

    void TakeFrom(Callback& other) noexcept {
        if (other.ops_ != nullptr) {
            other.ops_->move(*this, other);
            ops_ = other.ops_;
            other.ops_ = nullptr;
            other.target_ = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char buffer_[Capacity];
    void* target_ = nullptr;
    const Ops* ops_ = nullptr;
};

}  // namespace eng
