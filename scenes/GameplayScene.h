#pragma once

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteAtlas.h"
#include "scenes/GameplayConfig.h"

namespace scenes {

// The play scene "Gameplay". Every load builds it afresh: the app-wide managers (the copies a
// reload brings destroy themselves; the first ones live on), the playfield (background,
// target, templates, effects), the screens with the UI manager, the player relay and the game
// manager with the level content.
class GameplayScene {
public:
    static constexpr const char* kName = "Gameplay";

    // The folder of the generated art: $RIMBLADE_ART_DIR, else the build's own.
    static std::filesystem::path ArtFolder();
    // The folder of the generated sounds: $RIMBLADE_SOUND_DIR, else the build's own.
    static std::filesystem::path SoundFolder();

    // Registers the scene on the engine; each load builds it from `config`. With a renderer
    // among the engine's services the art is loaded once, here (a failure is logged and the
    // scene is built without pictures); every picture the content names must be in a loaded
    // art, or ConfigError is thrown.
    static void Register(eng::Engine& engine, GameplayConfig config);
    static void Build(eng::Scene& scene, const GameplayConfig& config,
                      const eng::SpriteAtlas* atlas = nullptr);
};

}  // namespace scenes
