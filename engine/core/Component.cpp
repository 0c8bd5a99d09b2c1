/*
 * Links a component to the object that owns it and, through that object, to its scene and engine.
 * Routines and named calls are handed to the engine's scheduler and timer queue, creation and
 * destruction to a scene. Until an owner is set, calls that start, stop or cancel work do nothing,
 * but the plain accessors need one.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace eng {

// The owner, sequence, counts and lifecycle flags restart at their defaults, so a copy can awake
// and start afresh. The kind bits must be copied because Cloneable's default constructor, which
// marks them, does not run for a copy.
Component::Component(const Component& other)
    : Object(other), kinds_(other.kinds_), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

Scene& Component::scene() const {
    return owner_->scene();
}

Engine& Component::engine() const {
    return owner_->scene().engine();
}

Engine* Component::homeEngine() const {
    return owner_ != nullptr ? &owner_->scene().engine() : nullptr;
}

const std::string& Component::name() const {
    return owner_->name();
}

void Component::SetEnabled(bool value) {
    // With no owner there is no scene to tell, so only the flag changes.
    if (owner_ == nullptr) {
        enabled_ = value;
        return;
    }
    scene().SetComponentEnabled(*this, value);
}

bool Component::isActiveAndEnabled() const {
    return owner_ != nullptr && live_ && enabled_ && !isDestroying() && owner_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (owner_ == nullptr || !routine.valid()) {
        return {};
    }
    // Routines need an active object, whereas the named calls below are refused only once
    // destruction is marked.
    if (isDestroying() || !owner_->activeInHierarchy()) {
        engine().log().Log("Routine not started: object '" + owner_->name() + "' is inactive");
        return {};  // the frame is freed with `routine`
    }
    Engine::DispatchScope scope(engine());
    return engine().routines_.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (owner_ != nullptr && id) {
        engine().routines_.Stop(id);
    }
}

void Component::StopAllRoutines() {
    if (owner_ != nullptr) {
        engine().routines_.StopAllOf(*this);
    }
}

void Component::Invoke(std::string_view name, float delay, Callback<void()> call) {
    if (owner_ != nullptr && !isDestroying()) {
        engine().timers_.Add(this, name, delay, -1.0, std::move(call));
    }
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate,
                                Callback<void()> call) {
    if (owner_ != nullptr && !isDestroying()) {
        // A rate of zero or less goes in as 0.0, so a negative one cannot pass for the -1.0 that
        // Invoke sends.
        engine().timers_.Add(this, name, delay, rate > 0.0f ? rate : 0.0, std::move(call));
    }
}

void Component::CancelInvoke(std::string_view name) {
    if (owner_ != nullptr) {
        engine().timers_.Cancel(*this, name);
    }
}

void Component::CancelInvoke() {
    if (owner_ != nullptr) {
        engine().timers_.CancelAll(*this);
    }
}

bool Component::IsInvoking(std::string_view name) const {
    return owner_ != nullptr && engine().timers_.Has(*this, name);
}

bool Component::IsInvoking() const {
    // Reads the count alone, so it needs neither an owner nor a search of the queue.
    return timerCount_ > 0;
}

GameObject& Component::Instantiate(const GameObject& original) const {
    return scene().Instantiate(original);
}

GameObject& Component::Instantiate(const GameObject& original, GameObject& parent) const {
    return scene().Instantiate(original, &parent);
}

void Component::Destroy(GameObject& object) const {
    // Goes through the target's own scene, not this component's, so the caller needs no owner.
    object.scene().Destroy(object);
}

void Component::Destroy(GameObject& object, float delaySeconds) const {
    object.scene().Destroy(object, delaySeconds);
}

void Component::DestroyImmediate(GameObject& object) const {
    object.scene().DestroyImmediate(object);
}

void Component::DontDestroyOnLoad(GameObject& object) const {
    object.scene().DontDestroyOnLoad(object);
}

void Component::Log(std::string_view text) const {
    engine().log().Log(text);
}

}  // namespace eng
