#pragma once

// The game manager's particle players, as the playfield calls them: nothing plays while no game
// manager is live (a playfield built on its own in a test, or the scene being torn down).

#include "engine/core/Math.h"
#include "src/game/GameManager.h"

namespace playfield {

inline void PlayHitTargetParticle(eng::Vec2 pos) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->PlayHitTargetParticle(pos);
    }
}

inline void PlayCoinExplodeParticle(eng::Vec2 pos) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->PlayCoinExplodeParticle(pos);
    }
}

inline void PlayBossExplodeParticle(eng::Vec2 pos) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->PlayBossExplodeParticle(pos);
    }
}

}  // namespace playfield
