/*
 * Runs the render step: each frame it clears the draw list, fills it from sprites and sources,
 * sorts it and submits it. The constructor registers the services and joins the engine's frame,
 * and the destructor undoes both, so the engine must outlive this object.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

namespace {

bool CreatedBefore(const SpriteRenderer* a, const SpriteRenderer* b) {
    return a->instanceId() < b->instanceId();
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine, IRenderer& renderer)
    : engine_(&engine), renderer_(&renderer) {
    list_.Reserve(1024);
    sprites_.reserve(256);
    engine.Services().Register<RenderSystem>(this);
    engine.Services().Register<Camera>(&camera_);
    engine.Services().Register<IRenderer>(renderer_);
    engine.AddSystem(*this);
}

RenderSystem::~RenderSystem() {
    // Sprites may outlive the system, so their pointers back to it are cleared.
    for (SpriteRenderer* sprite : sprites_) {
        sprite->system_ = nullptr;
    }
    engine_->RemoveSystem(*this);
    engine_->Services().Unregister<IRenderer>();
    engine_->Services().Unregister<Camera>();
    engine_->Services().Unregister<RenderSystem>();
}

void RenderSystem::AddSource(IDrawSource& source) {
    // Adding a source twice has no effect, so it is not drawn twice.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.push_back(&source);
    }
}

void RenderSystem::RemoveSource(IDrawSource& source) {
    std::erase(sources_, &source);
}

void RenderSystem::List(SpriteRenderer& sprite) {
    // Inserting by instance id keeps creation order even when a sprite is listed again later. That
    // order decides which of two sprites with equal layer, sort order and depth is drawn first.
    sprites_.insert(std::upper_bound(sprites_.begin(), sprites_.end(), &sprite, CreatedBefore),
                    &sprite);
    sprite.system_ = this;
}

void RenderSystem::Unlist(SpriteRenderer& sprite) {
    std::erase(sprites_, &sprite);
    sprite.system_ = nullptr;
}

void RenderSystem::Render() {
    list_.Clear();
    list_.SetCamera(camera_);
    // Without a Gather the list stays empty, but the frame still begins and ends.
    if (renderer_->FrameLookedAt()) {
        Gather();
    }
    renderer_->BeginFrame(clearColor_);
    renderer_->Submit(list_);
    renderer_->EndFrame();
}

void RenderSystem::Gather() {
    for (const SpriteRenderer* sprite : sprites_) {
        if (sprite->isActiveAndEnabled()) {
            sprite->Draw(list_);
        }
    }
    for (IDrawSource* source : sources_) {
        source->Draw(list_);
    }
    // Submit draws commands as they stand, so sorting comes after the last source.
    list_.Sort();
}

}  // namespace eng
