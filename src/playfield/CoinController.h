#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/types/GameState.h"

// A coin on the rim of the target, collected once when a thrown knife passes through it while
// the game is Playing. At the end of the level it pops straight up and falls out of view. The
// same template serves the reward coins, which rise from the bottom of the screen and burst
// into pieces at the top of their arc.
class CoinController : public eng::Cloneable<CoinController> {
public:
    static constexpr float kLevelEndImpulse = 10.0f;
    static constexpr float kLevelEndAngularImpulse = 3.0f;
    static constexpr float kRewardMinImpulse = 20.0f;
    static constexpr float kRewardMaxImpulse = 40.0f;
    static constexpr float kRewardAngularImpulse = 3.0f;
    static constexpr float kPieceImpulse = 8.0f;
    static constexpr float kPieceAngularImpulse = 4.0f;
    static constexpr float kPieceLifetime = 2.0f;

    std::vector<eng::Ref<eng::Rigidbody2D>>
        coinPieces;  // a reward coin's burst, inactive till then
    eng::Ref<eng::Rigidbody2D> rigid;
    eng::Ref<eng::SpriteRenderer> spRender;
    eng::Ref<eng::BoxCollider2D> boxCollider;  // a trigger: a passing knife is not pushed
    eng::Ref<eng::GameObject> target;          // the coin's parent on its first frame

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void RemapRefs(const eng::CloneMap& map) override;

    // Launches this coin as a reward coin: up from where it is, bursting at the top.
    void PlayRewardCoinsEffect();

private:
    static bool IsThrownKnife(const eng::Collider2D& other);
    void LookUpParts();
    void GameManager_GameStateChanged(GameState state);
    void FlyOffTarget();
    eng::Routine RewardingCoinsEffect();
    void Burst();
};
