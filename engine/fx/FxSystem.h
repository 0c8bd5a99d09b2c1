#pragma once

// The particles of the frame: steps every enabled emitter once a frame by the frame's delta time
// (at Render, or when the render system asks first) and draws each one into the render
// system's list. Plugs itself into the engine's frame, registers as the FxSystem service and
// draws through the RenderSystem service while it lives; the engine must outlive it.

#include <cstdint>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/RenderSystem.h"

namespace eng {

class Engine;
class ParticleSystem;

class FxSystem final : public ISystem, public IDrawSource {
public:
    explicit FxSystem(Engine& engine);
    ~FxSystem() override;
    FxSystem(const FxSystem&) = delete;
    FxSystem& operator=(const FxSystem&) = delete;

    void Track(ParticleSystem& emitter);
    void Untrack(ParticleSystem& emitter);
    std::size_t trackedEmitters() const { return emitters_.size(); }

    // Steps the emitters once per frame (later calls in the same frame do nothing).
    void Simulate();

    void Render() override;
    void Draw(DrawList& list) override;

private:
    void AttachToRenderer();

    Engine* engine_;
    RenderSystem* attached_ = nullptr;
    std::vector<ParticleSystem*> emitters_;
    std::int64_t simulatedFrame_ = -1;
};

}  // namespace eng
