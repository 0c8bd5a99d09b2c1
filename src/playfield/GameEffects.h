#pragma once

// The game manager's particle players, called from the playfield. The game manager gains them
// with its effect pools; until a build has them, the playfield's calls are simply left out, so
// the playfield never waits on the match flow to compile.

#include "engine/core/Math.h"
#include "src/game/GameManager.h"

namespace playfield {

template <class GM = GameManager>
void PlayHitTargetParticle(eng::Vec2 pos) {
    if constexpr (requires(GM & gm, eng::Vec2 p) { gm.PlayHitTargetParticle(p); }) {
        if (GM* gm = GM::Instance()) {
            gm->PlayHitTargetParticle(pos);
        }
    }
}

template <class GM = GameManager>
void PlayCoinExplodeParticle(eng::Vec2 pos) {
    if constexpr (requires(GM & gm, eng::Vec2 p) { gm.PlayCoinExplodeParticle(p); }) {
        if (GM* gm = GM::Instance()) {
            gm->PlayCoinExplodeParticle(pos);
        }
    }
}

template <class GM = GameManager>
void PlayBossExplodeParticle(eng::Vec2 pos) {
    if constexpr (requires(GM & gm, eng::Vec2 p) { gm.PlayBossExplodeParticle(p); }) {
        if (GM* gm = GM::Instance()) {
            gm->PlayBossExplodeParticle(pos);
        }
    }
}

}  // namespace playfield
