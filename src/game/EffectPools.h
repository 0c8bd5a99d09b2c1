#pragma once

#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"

namespace eng {
class Component;
class GameObject;
class Scene;
}  // namespace eng

// The short particle effects of a level. Hits and coin bursts happen many times a level, so
// they come from pools that reuse a finished effect: a pooled effect is free while its object
// is inactive and busy while it is active, and a pool only grows, for the life of its scene.
// A boss explosion happens once a boss level and is made fresh.
class EffectPools {
public:
    // In recycled memory: the next level's pools take what the last one's gave back.
    using Pool = std::vector<eng::Ref<eng::ParticleSystem>,
                             eng::PoolAllocator<eng::Ref<eng::ParticleSystem>>>;

    // The first free effect of `pool`, or a new copy of `effectTemplate` (at the world origin,
    // without rotation) added to the pool and left inactive until it is played; nullptr when
    // none is free and there is no template.
    static eng::ParticleSystem* Take(eng::Scene& scene, Pool& pool,
                                     const eng::Ref<eng::GameObject>& effectTemplate);
    // Puts a pooled effect at `pos`, turned over so the burst sprays downwards, and shows it.
    static void Show(eng::ParticleSystem& effect, eng::Vec2 pos);
    // A new copy of `effectTemplate` at `pos`, never pooled; nullptr when the copy has no
    // particle effect.
    static eng::ParticleSystem* MakeFresh(eng::Scene& scene, const eng::GameObject& effectTemplate,
                                          eng::Vec2 pos);
    // The hit takes the colour of the level's range of 20; outside levels 1 to 200 it keeps
    // its own. `levelOwner` is the component whose scene reads the level.
    static void ApplyHitColour(const eng::Component& levelOwner, eng::ParticleSystem& effect);
    // Plays the effect, and frees it (deactivates its object) once its longest particle life
    // is over.
    static eng::Routine PlayOnce(eng::Ref<eng::ParticleSystem> effect);
};
