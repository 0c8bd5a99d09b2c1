#pragma once

// Typed lookup of the engine's modules (physics world, renderer, input, audio...), so a
// component finds them through its engine instead of a global:
//   engine.Services().Register<PhysicsWorld>(&world);
//   auto* physics = engine().Services().Get<PhysicsWorld>();   // nullptr when absent
// The registry does not own what it holds.

#include <utility>
#include <vector>

namespace eng {

class ServiceRegistry {
public:
    template <class T>
    void Register(T* service) {
        for (auto& [key, value] : entries_) {
            if (key == Key<T>()) {
                value = service;
                return;
            }
        }
        entries_.emplace_back(Key<T>(), service);
    }
    template <class T>
    void Unregister() {
        std::erase_if(entries_, [](const auto& e) { return e.first == Key<T>(); });
    }
    template <class T>
    T* Get() const {
        for (const auto& [key, value] : entries_) {
            if (key == Key<T>()) {
                return static_cast<T*>(value);
            }
        }
        return nullptr;
    }

private:
    template <class T>
    static const void* Key() {
        static const char key = 0;
        return &key;
    }
    std::vector<std::pair<const void*, void*>> entries_;
};

}  // namespace eng
