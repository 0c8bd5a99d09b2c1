#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/game/types/GameState.h"

// An obstacle on the rim: a throw whose path meets it fails. When the level is finished it
// flies off outward and is gone 2 s later.
class ObstacleController : public eng::Cloneable<ObstacleController> {
public:
    static constexpr float kImpulse = 6.0f;          // level-end push, outward from the centre
    static constexpr float kAngularImpulse = 10.0f;  // level-end spin
    static constexpr float kLifetimeAfterLevel = 2.0f;

    eng::Ref<eng::GameObject> target;  // the target's object, found on the first frame
    eng::Ref<eng::EdgeCollider2D> edgeCollider;
    eng::Ref<eng::Rigidbody2D> rigid;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const eng::CloneMap& map) override;

private:
    void LookUpParts();
    void GameManager_GameStateChanged(GameState state);
    void FlyOffTarget();
};
