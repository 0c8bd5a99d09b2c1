/*
 * Keeps a list of enabled emitters, which join and leave it themselves in OnEnable and OnDisable.
 * Render and Draw both begin with Simulate, and the stored frame number lets only the first call
 * of a frame move particles, so drawing sees stepped particles whichever comes first.
 */
#include "engine/fx/FxSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

namespace eng {

FxSystem::FxSystem(Engine& engine) : engine_(&engine) {
    emitters_.reserve(32);
    engine.Services().Register<FxSystem>(this);
    engine.AddSystem(*this);
    // Emitters enabled before this service was registered could not track themselves, so they are
    // collected here.
    for (ParticleSystem* emitter : engine.scene().FindObjectsOfType<ParticleSystem>()) {
        if (emitter->isActiveAndEnabled()) {
            Track(*emitter);
        }
    }
    AttachToRenderer();
}

FxSystem::~FxSystem() {
    // The pointer is used only while the service is still the same render system; otherwise it may
    // no longer exist.
    if (attached_ != nullptr && engine_->Services().Get<RenderSystem>() == attached_) {
        attached_->RemoveSource(*this);
    }
    engine_->RemoveSystem(*this);
    if (engine_->Services().Get<FxSystem>() == this) {
        engine_->Services().Unregister<FxSystem>();
    }
}

void FxSystem::Track(ParticleSystem& emitter) {
    // An emitter listed twice would be stepped and drawn twice a frame.
    if (std::find(emitters_.begin(), emitters_.end(), &emitter) == emitters_.end()) {
        emitters_.push_back(&emitter);
    }
}

void FxSystem::Untrack(ParticleSystem& emitter) {
    std::erase(emitters_, &emitter);
}

void FxSystem::AttachToRenderer() {
    RenderSystem* render = engine_->Services().Get<RenderSystem>();
    // Render repeats this check, so a render system registered later is still picked up.
    if (render != nullptr && render != attached_) {
        render->AddSource(*this);
        attached_ = render;
    }
}

void FxSystem::Simulate() {
    const std::int64_t frame = engine_->time().frameCount();
    if (simulatedFrame_ == frame) {
        return;
    }
    simulatedFrame_ = frame;
    const float dt = engine_->time().deltaTime();
    for (std::size_t i = 0; i < emitters_.size(); ++i) {
        // An emitter at rest has no particle and no burst to let out: nothing to move.
        if (emitters_[i]->isPlaying() && emitters_[i]->isActiveAndEnabled()) {
            emitters_[i]->Simulate(dt);
        }
    }
}

void FxSystem::Render() {
    AttachToRenderer();
    Simulate();
}

void FxSystem::Draw(DrawList& list) {
    Simulate();
    for (const ParticleSystem* emitter : emitters_) {
        if (emitter->isPlaying() && emitter->isActiveAndEnabled()) {
            emitter->Draw(list);
        }
    }
}

}  // namespace eng
