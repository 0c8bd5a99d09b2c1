#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

class GameManager;
class MyScript;
class TargetController;

namespace scenes {

// The playfield of the play scene: the background, the target with its skins and pieces, and
// every template the level builder copies (thrown and pre-placed knives, obstacles, coins,
// the particle effects and the break explosions), sized like the generated art and weighted
// for the effects to read well inside the view. Pictures come from the atlas by name; without
// one they are named only and draw nothing.
class PlayfieldBuilder {
public:
    static constexpr eng::Vec2 kTargetCentre{0.0f, 2.0f};
    static constexpr float kTargetRadius = 1.5f;  // the art's disc
    static constexpr eng::Vec2 kKnifeSize{0.375f, 1.333f};
    static constexpr float kCoinSize = 0.5f;
    static constexpr float kObstacleHalfWidth = 0.29f;
    // A pre-placed knife sits as far out as a thrown one sticks; an obstacle rests on the rim.
    static constexpr float kStaticKnifeOut = 0.5f;
    static constexpr float kObstacleOut = 0.25f;
    static constexpr int kSkins = 10;  // one target look per range of 20 levels

    PlayfieldBuilder(eng::Scene& scene, const eng::SpriteAtlas* atlas)
        : scene_(scene), atlas_(atlas) {}

    // The picture of that name, or a sprite carrying only the name.
    static eng::Sprite Art(const eng::SpriteAtlas* atlas, std::string_view name);

    void BuildBackground(int level);
    TargetController& BuildTarget();
    void BuildSkins(TargetController& target);
    // Fills the game manager's templates and effects.
    void BuildTemplates(GameManager& game, int level);

private:
    eng::Sprite Art(std::string_view name) const { return Art(atlas_, name); }
    eng::GameObject& ThrownKnife();
    eng::GameObject& StaticKnife();
    eng::GameObject& Obstacle(int level);
    eng::GameObject& Coin();
    eng::GameObject& Effect(std::string name, std::string_view sprite, eng::Color colour, int burst,
                            float lifetime, bool playOnAwake);

    eng::Scene& scene_;
    const eng::SpriteAtlas* atlas_;
};

}  // namespace scenes
