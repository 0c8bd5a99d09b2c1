#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteAtlas.h"
#include "scenes/ContentConfig.h"

namespace scenes {

// The knife shop "Character": the sky of the best level reached, the chosen knife large on a
// lit pedestal (with the burst of an unlock), its price, the unlock and select buttons, the
// wallet's coins, the back button and the grid of cells, one per knife of the content. The
// scene brings the app-wide managers the shop uses (the copies destroy themselves when the
// first ones live), so it stands on its own as well as after the play scene.
//
// Objects the runner clicks: BackBtn, UnlockBtn, SelectBtn and each cell Cell0, Cell1, ...
class CharacterScene {
public:
    static constexpr const char* kName = "Character";
    // The preview's place in the world (units; the view is 10 units tall round the origin) and
    // how much larger than in play the knife is drawn there.
    static constexpr eng::Vec2 kPreviewAt{0.0f, 2.65f};
    static constexpr float kPreviewScale = 1.9f;

    // Each load builds the scene from the content and the art, which outlive it.
    static void Register(eng::Engine& engine, std::shared_ptr<const ContentConfig> content,
                         std::shared_ptr<const eng::SpriteAtlas> atlas);
    static void Build(eng::Scene& scene, const ContentConfig& content,
                      const eng::SpriteAtlas* atlas = nullptr);
};

}  // namespace scenes
