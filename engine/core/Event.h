#pragma once

// A typed event, usable as a static member: GameStateChanged, CoinsUpdated...
//
//   static eng::Event<GameState> GameStateChanged;
//   void OnEnable() override {
//       GameManager::GameStateChanged.Subscribe(*this, [this](GameState s) { OnState(s); });
//   }
//   void OnDisable() override { GameManager::GameStateChanged.Unsubscribe(*this); }
//   GameStateChanged.Raise(GameState::Playing);
//
// Raising an event nobody listens to does nothing (as if it held one empty handler). Handlers
// run in the order they subscribed. Raising stays safe while handlers subscribe, unsubscribe
// or destroy objects: a handler added during a raise is first called by the next raise, a
// removed one is never called after its removal. A handler subscribed with an owner component
// is skipped once that component is destroyed or marked for destruction.
//
// A subscription made with an owner in a scene, or for an engine, belongs to that engine: it is
// removed when the engine is destroyed, so a static event never calls into an engine that is
// gone, nor into what a listener captured for that engine's lifetime. A subscription with
// neither lasts until it is unsubscribed; keep it for an event that lives no longer than its
// listener. Events belong to the main thread.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "engine/core/Callback.h"
#include "engine/core/EngineStatic.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

// Identifies one subscription; zero is "none".
struct EventToken {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

template <class... Args>
class Event final : public EngineStatic {
public:
    using Handler = Callback<void(Args...)>;

    Event() = default;

    EventToken Subscribe(Handler handler) {
        return Add(nullptr, Ref<Object>(), nullptr, std::move(handler));
    }
    // Keyed by the owner; Unsubscribe(owner) removes every handler it subscribed.
    EventToken Subscribe(Object& owner, Handler handler) {
        return Add(&owner, Ref<Object>(owner), EngineOf(owner), std::move(handler));
    }
    // For as long as the engine runs (a test recording what one launch raised).
    EventToken Subscribe(Engine& engine, Handler handler) {
        return Add(nullptr, Ref<Object>(), &engine, std::move(handler));
    }

    void Unsubscribe(EventToken token) {
        RemoveIf([&](const Entry& e) { return e.token == token.value; });
    }
    void Unsubscribe(const Object& owner) {
        RemoveIf([&](const Entry& e) { return e.key == &owner; });
    }
    void UnsubscribeAll() {
        RemoveIf([](const Entry&) { return true; });
    }

    // Live subscriptions (the implicit empty handler is not counted).
    std::size_t handlerCount() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            n += IsCallable(entries_[i]) ? 1 : 0;
        }
        return n;
    }

    void Raise(Args... args) {
        ++raising_;
        const std::size_t count = size_;
        for (std::size_t i = 0; i < count; ++i) {
            // A deque keeps elements in place while handlers append, so this stays valid.
            Entry& e = entries_[i];
            if (IsCallable(e)) {
                e.handler(args...);
            } else if (!e.removed && e.hasOwner && !e.owner) {
                e.removed = true;  // the owner is gone: drop the stale handler
                ++removed_;
            }
        }
        if (--raising_ == 0 && removed_ > 0) {
            Compact();
        }
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

private:
    struct Entry {
        const Object* key = nullptr;
        Ref<Object> owner;
        Engine* engine = nullptr;  // the engine the subscription ends with, if any
        bool hasOwner = false;
        bool removed = false;
        std::uint64_t token = 0;
        Handler handler;
    };

    EventToken Add(const Object* key, Ref<Object> owner, Engine* engine, Handler handler) {
        if (engine != nullptr) {
            Bind(*engine);
        }
        // A slot freed by an earlier compaction first; it lies past every raise in progress.
        Entry& e = size_ < entries_.size() ? entries_[size_] : entries_.emplace_back();
        ++size_;
        e.key = key;
        e.hasOwner = key != nullptr;
        e.owner = std::move(owner);
        e.engine = engine;
        e.removed = false;
        e.token = ++lastToken_;
        e.handler = std::move(handler);
        return EventToken{lastToken_};
    }
    void EndEngine(Engine& engine) override {
        RemoveIf([&](const Entry& e) { return e.engine == &engine; });
    }
    template <class Pred>
    void RemoveIf(Pred pred) {
        for (std::size_t i = 0; i < size_; ++i) {
            Entry& e = entries_[i];
            if (!e.removed && pred(e)) {
                e.removed = true;
                ++removed_;
            }
        }
        if (raising_ == 0 && removed_ > 0) {
            Compact();
        }
    }
    static bool IsCallable(const Entry& e) {
        if (e.removed || !e.handler) {
            return false;
        }
        if (e.hasOwner) {
            const Object* owner = e.owner.get();
            return owner != nullptr && !owner->isDestroying();
        }
        return true;
    }
    // Closes the gaps in subscription order. The freed slots stay for later subscriptions:
    // giving them back to the deque would free a block, and a later subscription would take
    // one from the heap again, so that enabling and disabling objects in play allocated.
    void Compact() {
        const auto end = entries_.begin() + static_cast<std::ptrdiff_t>(size_);
        const auto live =
            std::remove_if(entries_.begin(), end, [](const Entry& e) { return e.removed; });
        for (auto it = live; it != end; ++it) {
            *it = Entry{};
            it->removed = true;
        }
        size_ = static_cast<std::size_t>(live - entries_.begin());
        removed_ = 0;
    }

    std::deque<Entry> entries_;  // the first size_ are in use
    std::size_t size_ = 0;
    std::uint64_t lastToken_ = 0;
    std::size_t removed_ = 0;
    int raising_ = 0;
};

}  // namespace eng
