#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "src/playfield/SpritePices.h"

// The target's skin by level: one skin per range of 20 levels (levels 1 to 200), applied to
// the target's sprite, its four pieces and its circle collider. On the 19th level of each
// range the target's own animation plays. Also holds the pre-placed knives' sprites (one per
// knife skin) and the hit particle's colour per range.
class MyScript : public eng::Cloneable<MyScript> {
public:
    static MyScript* Instance() { return instance_.get(); }

    // Its object also carries the target's circle collider and animator.
    eng::Ref<eng::SpriteRenderer> targetRenderer;
    eng::Ref<eng::SpriteRenderer> pice1Renderer;
    eng::Ref<eng::SpriteRenderer> pice2Renderer;
    eng::Ref<eng::SpriteRenderer> pice3Renderer;
    eng::Ref<eng::SpriteRenderer> pice4Renderer;
    std::vector<SpritePices> spritePices;      // entry k serves levels 20k + 1 to 20k + 20
    std::vector<eng::Sprite> staticSyringe;    // pre-placed knife look, per knife skin
    std::vector<eng::Color> hitParticalColor;  // hit particle start colour, per range

    // Applies the skin of the highest level reached.
    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const eng::CloneMap& map) override;

    // Applies the skin of the level being played.
    void UpdateSprites();
    // Applies the skin of `level`. Levels outside 1 to 200 show the look the scene was built
    // with, whatever skin was applied before.
    void UpdateSpritesFor(int level);

private:
    static eng::StaticInstance<MyScript> instance_;

    // The target's look as the scene built it.
    struct AuthoredLook {
        eng::Sprite sprites[5];
        float radius = 0.0f;
        eng::Vec2 offset;
    };

    void KeepAuthoredLook();
    void ShowAuthoredLook();
    void ApplyRangeSkin(int range);
    void SetTargetAnimator(bool on);

    AuthoredLook authored_;
};
