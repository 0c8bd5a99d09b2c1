#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "scenes/ContentConfig.h"

class GameManager;
class MyScript;
class TargetController;

namespace scenes {

// The playfield of the play scene: the background, the target with its skins and pieces, and
// every template the level builder copies (thrown and pre-placed knives, obstacles, coins,
// the particle effects and the break explosions), dressed, sized and weighted as the content
// says (skins, knives, look and timings). Pictures come from the atlas by name; without one
// they are named only and draw nothing.
class PlayfieldBuilder {
public:
    // Low enough that a knife stuck at the top of the target stays under the header's labels.
    static constexpr eng::Vec2 kTargetCentre{0.0f, 0.9f};

    PlayfieldBuilder(eng::Scene& scene, const eng::SpriteAtlas* atlas, const ContentConfig& content)
        : scene_(scene), atlas_(atlas), content_(content) {}

    // The picture of that name, or a sprite carrying only the name.
    static eng::Sprite Art(const eng::SpriteAtlas* atlas, std::string_view name);

    void BuildBackground(int level);
    TargetController& BuildTarget(int level);
    void BuildSkins(TargetController& target);
    // Fills the game manager's templates, effects, timings and knife-count colours.
    void BuildTemplates(GameManager& game, int level);
    // The flash and shake of a failed throw and the target's fade at the game over.
    void BuildFailFeedback(TargetController& target);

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
    const ContentConfig& content_;
};

}  // namespace scenes
