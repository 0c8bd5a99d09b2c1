#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

// The look of a coin on the target: it changes between its sprites every 5 to 10 whole
// seconds until the coin is hit, then shows its collected sprite, leaves a particle burst where
// it died and plays its death animation. There is no way back.
class CoinImagies : public eng::Cloneable<CoinImagies> {
public:
    static constexpr int kMinChangeSeconds = 5;
    static constexpr int kMaxChangeSeconds = 10;

    std::vector<eng::Sprite> sprites;  // the alternative looks
    eng::Sprite deadSperite;           // the look once hit
    bool dead = false;
    eng::Ref<eng::GameObject> deadParticals;  // template created where the coin dies

    void OnEnable() override;
    // The coin was hit by a thrown knife.
    void Ondead();

private:
    void ScheduleChange();
    void ChangeSprite();
    void destory();
};
