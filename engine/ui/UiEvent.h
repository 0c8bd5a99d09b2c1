#pragma once

// The handlers bound to a button, run in the order they were added:
//   playBtn.onClick.Add(ui, &UIManager::PlayButtonSound);
//   restartBtn.onClick.Add(ui, &UIManager::RestartBtn, 0.5f);   // with a stored argument
//   button.onClick.Add([] { ... });
// A handler bound to a component is skipped once that component is destroyed; when a template
// is copied, handlers bound to components inside the template call the copies.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class UiEvent {
public:
    void Add(std::function<void()> handler) {
        listeners_.push_back(
            {Ref<Component>(), false, [h = std::move(handler)](Component*) { h(); }});
    }
    template <class T, class C>
    void Add(T& target, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Component, T>);
        listeners_.push_back({Ref<Component>(&target), true,
                              [method](Component* c) { (static_cast<T*>(c)->*method)(); }});
    }
    template <class T, class C, class Arg, class Stored>
    void Add(T& target, void (C::*method)(Arg), Stored&& argument) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Component, T>);
        listeners_.push_back({Ref<Component>(&target), true,
                              [method, arg = std::decay_t<Arg>(std::forward<Stored>(argument))](
                                  Component* c) { (static_cast<T*>(c)->*method)(arg); }});
    }

    void RemoveAll() { listeners_.clear(); }
    std::size_t count() const { return listeners_.size(); }

    // Runs every handler in order. Handlers may add or remove handlers, hide or destroy the
    // button: the ones bound when the call began all run (unless their component is gone).
    void Invoke() const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) {
            if (!listener.bound) {
                listener.call(nullptr);
                continue;
            }
            Component* target = listener.target.get();
            if (target != nullptr && !target->isDestroying()) {
                listener.call(target);
            }
        }
    }

    void RemapRefs(const CloneMap& map) {
        for (Listener& listener : listeners_) {
            map.Remap(listener.target);
        }
    }

private:
    struct Listener {
        Ref<Component> target;
        bool bound = false;
        std::function<void(Component*)> call;
    };
    std::vector<Listener> listeners_;
};

}  // namespace eng
