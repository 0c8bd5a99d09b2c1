#pragma once

// A small CPU particle emitter for hits, coin bursts and explosions.
//
// Play() lets out one burst of `burstCount` particles at the next simulation step (the same
// frame, before drawing), so a start colour set right after Play() colours that burst. Each
// particle leaves the emitter's position (within `shapeRadius`) along the emitter's up direction
// turned by up to half the `spreadAngle` either way, at a speed drawn from `startSpeed`; the
// direction follows the object's whole rotation, so a half turn about the horizontal screen axis
// (euler x = 180) mirrors the burst downwards. It lives a time drawn from `startLifetime` times
// `startLifetimeMultiplier` (keep the range within 0..1 and the multiplier is the longest
// lifetime), falls with `gravity`, shrinks or grows to `endSizeScale` of its start size and
// fades its colour towards `startColor` times `endTint`. Particles live in world space: moving
// the emitter does not drag them.
//
// Particles come from a pool made when the emitter wakes, at least `maxParticles` and at least
// one burst large; a burst into a full pool drops what does not fit, so steady play allocates
// nothing. With playOnAwake the emitter plays each time it is enabled; disabling it clears
// its particles. It is playing from Play() until Stop() or until its burst is out and every
// particle has died.
//
// The FxSystem steps every enabled emitter once a frame and draws each as one run of quads
// with the same texture and sort order (one batch for the renderer).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace eng {

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color color;
};

class ParticleSystem;
template <>
inline constexpr ComponentKind kKindOf<ParticleSystem> = ComponentKind::ParticleSystem;

class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    int burstCount = 20;
    int maxParticles = 64;
    Vec2 startSpeed{2.0f, 4.0f};  // min, max, units per second
    float spreadAngle = 360.0f;   // the whole cone, degrees
    Vec2 startLifetime{1.0f, 1.0f};
    float startLifetimeMultiplier = 1.0f;
    Vec2 startSize{0.1f, 0.2f};
    float endSizeScale = 1.0f;
    float gravity = 0.0f;  // units per second squared, downwards on screen
    Color startColor = Color::White();
    Color endTint{1.0f, 1.0f, 1.0f, 0.0f};
    float shapeRadius = 0.0f;
    bool playOnAwake = true;
    Sprite sprite;  // none = solid squares
    int sortingOrder = 0;
    DrawLayer layer = DrawLayer::World;
    std::uint32_t randomSeed = 0;  // 0 = one of its own, from the object's identity

    void Play();
    // Lets no further burst out; living particles finish their lives.
    void Stop();
    // Removes every living particle.
    void Clear();
    // False only at rest: no living particle and no burst to come (the frame skips it then).
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return burstPending_; }

    std::size_t particleCount() const { return alive_; }
    std::size_t capacity() const { return pool_.size(); }
    // The living particles (particleCount() of them), in no particular order.
    const Particle* particles() const { return pool_.data(); }
    // Where a new particle would head at the centre of the cone (world, unit length).
    Vec2 EmissionDirection() const;

    // Moves the particles by `dt` seconds, lets out a pending burst, ends the play when all
    // is done (the FxSystem calls it once a frame).
    void Simulate(float dt);
    void Draw(DrawList& list) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsurePool();
    void EmitBurst();
    void Emit(Vec2 origin);

    std::vector<Particle, PoolAllocator<Particle>> pool_;  // [0, alive_) are alive
    std::size_t alive_ = 0;
    bool playing_ = false;
    bool burstPending_ = false;
    Random random_;
};

}  // namespace eng
