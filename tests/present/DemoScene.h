#pragma once

// The presentation demo: the night background, a wooden target turning with a few knives stuck
// in its rim, a burst of chips from its bottom rim, the "RIMBLADE" title, and a "BURST" button
// whose clicks are counted in a label and let out another burst. Built from the game's art.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Button;
class GameObject;
class ParticleSystem;
class Scene;
class SpriteAtlas;
class SpriteRenderer;
class Text;

namespace demo {

class TapCounter;

// A sprite the scene needs is not in the art folder.
class MissingArt : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where things are, in canvas pixels (1080 x 1920, origin bottom-left) and world units.
struct DemoLayout {
    static constexpr Vec2 kTargetCentre{0.0f, 0.8f};  // world
    static constexpr float kKnifeDistance = 2.0f;     // knife centres from the target's centre
    static constexpr int kKnifeCount = 5;
    static constexpr float kTurnSpeed = 90.0f;  // degrees per second
    static constexpr UiBox kTitle{{40.0f, 1660.0f}, {1040.0f, 1860.0f}};
    static constexpr UiBox kStatus{{90.0f, 450.0f}, {990.0f, 560.0f}};
    static constexpr UiBox kButton{{340.0f, 225.0f}, {740.0f, 375.0f}};
    static constexpr const char* kStatusAtStart = "Tap the button";
};

struct DemoScene {
    GameObject* target = nullptr;
    std::vector<SpriteRenderer*> knives;
    ParticleSystem* burst = nullptr;
    Text* title = nullptr;
    Text* status = nullptr;
    Button* button = nullptr;
    TapCounter* counter = nullptr;

    // Builds the scene's objects; throws MissingArt naming a sprite the atlas lacks.
    static DemoScene Build(Scene& scene, const SpriteAtlas& atlas);
};

}  // namespace demo
}  // namespace eng
