#pragma once

// Base of every scene component. The engine calls the lifecycle hooks:
//   Awake      once, when the component first exists on an active object (at once when the
//              object is created active, at its first activation otherwise)
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first Update, in the frame's Start pass (lower StartOrder first)
//   Update     every frame while enabled and active
//   OnDisable  when it or its object stops being enabled and active (also when marked for
//              destruction: a marked object is treated as disabled from that moment)
//   OnDestroy  when it is destroyed
// Every component must be clonable for templates: derive from eng::Cloneable<YourClass>, which
// copies all fields, and override RemapRefs when the component holds Refs into its own tree.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class Collider2D;  // defined by the physics module
class CloneMap;
class Engine;
class GameObject;
class Scene;
class Transform;

// Start priorities within one Start pass; lower runs first, ties keep scene order.
namespace StartOrder {
inline constexpr int Sdk = -200;         // ad network wrappers and the analytics start-up
inline constexpr int AppManager = -100;  // the app-wide managers that survive scene loads
inline constexpr int Default = 0;        // everything else
}  // namespace StartOrder

class Component : public Object {
public:
    Component() = default;
    // A copy keeps the field values of the derived class and the enabled flag, nothing of the
    // original's place in a scene.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // Cloning for templates; eng::Cloneable implements it with the copy constructor.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Points Refs that led into the copied tree at their copies: map.Remap(field) per Ref field.
    virtual void RemapRefs(const CloneMap& map) { (void)map; }
    virtual int StartOrder() const { return StartOrder::Default; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class without its own Update does nothing here; the Update pass, told so the first time,
    // calls it no more. (An override has no reason to call this one.)
    virtual void Update() { updateIsEmpty_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    Engine* homeEngine() const override;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, awake, on an object active in the scene and not marked for destruction.
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }
    // Whether this component is of the tagged class `kind` (or derives from it).
    bool HasKind(ComponentKind kind) const { return (kinds_ & KindBits(kind)) != 0; }
    // The component as a T, or nullptr: a bit test for tagged classes, a dynamic_cast otherwise.
    template <class T>
    T* As() {
        if constexpr (kKindOf<std::remove_const_t<T>> != ComponentKind::None) {
            return HasKind(kKindOf<std::remove_const_t<T>>) ? static_cast<T*>(this) : nullptr;
        } else {
            return dynamic_cast<T*>(this);
        }
    }
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<const T>();
    }

    // Timed routines owned by this component; they stop when its object is deactivated or
    // destroyed. Starting one on an inactive object does nothing and returns an empty id.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed and repeating calls under a name. They keep running while the object is
    // inactive and end when cancelled or when this component is destroyed.
    void Invoke(std::string_view name, float delay, Callback<void()> call);
    void InvokeRepeating(std::string_view name, float delay, float rate, Callback<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Conveniences forwarding to the object and the scene.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    GameObject& Instantiate(const GameObject& original) const;
    GameObject& Instantiate(const GameObject& original, GameObject& parent) const;
    void Destroy(GameObject& object) const;
    void Destroy(GameObject& object, float delaySeconds) const;
    void DestroyImmediate(GameObject& object) const;
    void DontDestroyOnLoad(GameObject& object) const;
    void Log(std::string_view text) const;

protected:
    // Tagged classes mark their kind in their constructors (a copy keeps the marks).
    void MarkKind(ComponentKind kind) { kinds_ |= KindBits(kind); }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class RoutineScheduler;
    friend class TimerQueue;

    GameObject* owner_ = nullptr;
    std::uint64_t sequence_ = 0;      // creation order within the engine, for scene order
    std::uint32_t routineCount_ = 0;  // routines owned, so deactivation skips the search
    std::uint32_t timerCount_ = 0;    // named calls owned
    std::uint32_t kinds_ = 0;         // ComponentKind bits of the tagged classes it is
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool queuedForStart_ = false;
    bool updateIsEmpty_ = false;  // its class has no Update of its own
};

// Implements Clone with the copy constructor of Derived. Base may be another abstract
// component (class BoxCollider2D : public eng::Cloneable<BoxCollider2D, Collider2D>).
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    Cloneable() {
        if constexpr (kKindOf<Derived> != ComponentKind::None) {
            this->MarkKind(kKindOf<Derived>);
        }
    }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng

#include "engine/core/GameObject.h"
