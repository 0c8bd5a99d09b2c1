#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "scenes/GameplayConfig.h"

namespace scenes {

// The play scene "Gameplay". Every load builds it afresh: the app-wide managers (the copies a
// reload brings destroy themselves; the first ones live on), the game manager with the level
// content, the player relay, the UI manager and the target.
class GameplayScene {
public:
    static constexpr const char* kName = "Gameplay";

    // Registers the scene on the engine; each load builds it from `config`.
    static void Register(eng::Engine& engine, GameplayConfig config);
    static void Build(eng::Scene& scene, const GameplayConfig& config);
};

}  // namespace scenes
