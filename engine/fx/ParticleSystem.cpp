/*
 * Runs one burst at a time through a pool whose first alive_ slots are the living particles. Play
 * only sets flags; the next Simulate ages and moves what lives, then emits the burst, and clears
 * playing_ once nothing is left. Draw reads the same slots and derives size and colour from each
 * particle's age.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fx/FxSystem.h"

namespace eng {

namespace {

float Between(Random& random, Vec2 range) {
    // Equal ends return at once and take no number from the random sequence.
    return range.x == range.y ? range.x : random.Range(range.x, range.y);
}

// Positive degrees turn counterclockwise: (0, 1) turned by 90 becomes (-1, 0).
Vec2 Rotated(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDeg2Rad);
    const float s = std::sin(degrees * kDeg2Rad);
    return Vec2{v.x * c - v.y * s, v.x * s + v.y * c};
}

// The world direction of a local direction in the emitter's plane, kept on the screen.
Vec2 ToWorld(const Transform& transform, Vec2 local) {
    // Dropping z shortens the direction of a tilted emitter, so it is scaled back to unit length
    // to keep the particle speed. One pointing straight along z gives zero.
    const Vec2 world = transform.TransformDirection(Vec3(local, 0.0f)).xy();
    const float length = world.Length();
    return length > 1e-6f ? world / length : Vec2{0.0f, 0.0f};
}

}  // namespace

void ParticleSystem::Awake() {
    const std::uint32_t seed =
        randomSeed != 0 ? randomSeed : static_cast<std::uint32_t>(instanceId() * 2654435761u);
    // The mask keeps the seed non-negative as a signed number: 0x80000001 becomes 1.
    random_.InitState(static_cast<std::int32_t>(seed & 0x7fffffffu));
    EnsurePool();
}

void ParticleSystem::EnsurePool() {
    // The pool only grows: with maxParticles 64, a burstCount of 20 needs 64 slots and one of 100
    // needs 100.
    const std::size_t wanted = static_cast<std::size_t>(std::max({maxParticles, burstCount, 1}));
    if (pool_.size() < wanted) {
        pool_.resize(wanted);
    }
}

void ParticleSystem::OnEnable() {
    if (FxSystem* fx = engine().Services().Get<FxSystem>()) {
        fx->Track(*this);
    }
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Clear();
    // Clear leaves playing_ set while a burst is pending, so both flags are reset here; otherwise
    // Play on the next enable would return early.
    playing_ = false;
    burstPending_ = false;
    if (FxSystem* fx = engine().Services().Get<FxSystem>()) {
        fx->Untrack(*this);
    }
}

void ParticleSystem::Play() {
    if (playing_) {
        return;  // already under way: a second Play adds no burst
    }
    playing_ = true;
    burstPending_ = true;
}

void ParticleSystem::Stop() {
    burstPending_ = false;
    // With particles alive playing_ stays true, or the FxSystem would stop stepping and drawing
    // them.
    if (alive_ == 0) {
        playing_ = false;
    }
}

void ParticleSystem::Clear() {
    alive_ = 0;
    if (!burstPending_) {
        playing_ = false;
    }
}

Vec2 ParticleSystem::EmissionDirection() const {
    return ToWorld(transform(), Vec2{0.0f, 1.0f});
}

void ParticleSystem::Simulate(float dt) {
    std::size_t i = 0;
    while (i < alive_) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put because the moved particle has not been stepped yet. With 5
            // alive and slot 1 expired, slot 4 moves to slot 1, which is then checked again.
            pool_[i] = pool_[--alive_];  // the last living particle takes the free place
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Emitting after the move loop lets new particles be drawn once at their starting point with
    // age 0.
    if (burstPending_) {
        burstPending_ = false;
        EmitBurst();
    }
    if (alive_ == 0 && !burstPending_) {
        playing_ = false;
    }
}

void ParticleSystem::EmitBurst() {
    // burstCount may have been raised since Awake, so the pool grows before Emit takes references
    // into it.
    EnsurePool();
    const Vec2 origin = transform().position().xy();
    for (int n = 0; n < burstCount && alive_ < pool_.size(); ++n) {
        Emit(origin);
    }
}

void ParticleSystem::Emit(Vec2 origin) {
    Particle& p = pool_[alive_++];
    // A spread of 90 turns a particle by up to 45 degrees either way.
    const float half = 0.5f * std::clamp(spreadAngle, 0.0f, 360.0f);
    const float turn = half > 0.0f ? random_.Range(-half, half) : 0.0f;
    const Vec2 direction = ToWorld(transform(), Rotated(Vec2{0.0f, 1.0f}, turn));
    Vec2 offset{};
    if (shapeRadius > 0.0f) {
        const float angle = random_.Range(0.0f, 360.0f);
        // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float r = shapeRadius * std::sqrt(random_.Value());
        offset = Rotated(Vec2{r, 0.0f}, angle);
    }
    p.position = origin + offset;
    p.velocity = direction * Between(random_, startSpeed);
    p.age = 0.0f;
    // The floor keeps the lifetime above zero, since Draw divides by it.
    p.lifetime = std::max(1e-4f, Between(random_, startLifetime) * startLifetimeMultiplier);
    p.size = Between(random_, startSize);
    p.color = startColor;
}

void ParticleSystem::Draw(DrawList& list) const {
    if (alive_ == 0) {
        return;
    }
    const float depth = transform().position().z;
    const bool textured = sprite.Valid();
    // A particle's size is its width; a sprite of 64 x 128 pixels at size 0.1 is drawn 0.1 by 0.2.
    const float aspect =
        textured && sprite.PixelWidth() > 0
            ? static_cast<float>(sprite.PixelHeight()) / static_cast<float>(sprite.PixelWidth())
            : 1.0f;
    DrawCommand c;
    c.kind = textured ? DrawKind::Sprite : DrawKind::Rect;
    c.layer = layer;
    c.sortOrder = sortingOrder;
    c.depth = depth;
    c.texture = sprite.texture;
    c.region = sprite.region;
    for (std::size_t i = 0; i < alive_; ++i) {
        const Particle& p = pool_[i];
        // Simulate removes particles at the end of their lifetime, so t stays below 1. At t 0.5 an
        // endSizeScale of 0.5 gives 0.75 of the start size.
        const float t = p.age / p.lifetime;
        const float size = p.size * Lerp(1.0f, endSizeScale, t);
        c.position = p.position;
        c.size = Vec2{size, size * aspect};
        c.tint = Lerp(p.color,
                      Color{p.color.r * endTint.r, p.color.g * endTint.g, p.color.b * endTint.b,
                            p.color.a * endTint.a},
                      t);
        list.Add(c);
    }
}

}  // namespace eng
