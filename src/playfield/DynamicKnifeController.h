#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/game/types/GameState.h"

class TargetController;

// A knife the player throws. It glides from its spawn point below the view into the throw
// position, and on a tap flies straight up. What it meets is decided at the throw by three
// upward rays (left edge, right edge, centre): a knife on the target fails the throw even if
// it has turned away by the time the flight ends, and one that turns into the path after the
// throw does not. A knife that meets the target sticks below its centre and turns with it; one
// that meets a knife drops spinning, and once it has left the view the run goes to Revive or
// GameOver.
class DynamicKnifeController : public eng::Cloneable<DynamicKnifeController> {
public:
    static constexpr const char* kKnifeTag = "Finish";
    static constexpr float kRayLength = 10.0f;

    eng::Ref<TargetController> targetControl;
    eng::Ref<eng::Rigidbody2D> rigid;
    eng::Ref<eng::BoxCollider2D> boxCollider;
    // The spawn point, recorded at the first glide; a failed knife is put back here.
    eng::Vec2 originalPos;
    float normalKnifeForceUp = 8.0f;  // level-end impulse of a knife that was not the last
    float lastKnifeForceUp = 25.0f;   // level-end impulse of the knife that finished the level
    float lastKnideTorque = 15.0f;
    float normalKnifeTorque = 7.0f;
    float forceUp = 0.0f;  // the impulse this knife leaves with; set when it sticks
    float torque = 0.0f;   // the angular impulse it leaves with; set when it sticks
    // Set at the throw when a ray found a knife; cleared when a revive continues the run.
    bool hitOtherKnife = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapRefs(const eng::CloneMap& map) override;

    // Glide to `pos` over `time` seconds (positive; with 0 the knife does not move).
    void MoveToPosition(eng::Vec2 pos, float time);
    // Throw the knife straight up at `speed` units per second.
    void MoveUp(float speed);

    // What the game manager asked of this knife so far.
    eng::Vec2 lastMoveTarget() const { return lastMoveTarget_; }
    float lastMoveTime() const { return lastMoveTime_; }
    float lastUpSpeed() const { return lastUpSpeed_; }

private:
    void LookUpParts();
    void GameManager_GameStateChanged(GameState state);
    void FlyOffTarget();
    eng::RaycastHit2D CastUp(eng::Vec2 origin);

    eng::Routine MovingToPos(eng::Vec2 pos, float time);
    eng::Routine MovingUp(float speed, eng::RaycastHit2D hit);
    eng::Routine MetKnife();
    eng::Routine MetTarget(eng::GameObject& target);
    void MetNothing();
    eng::Routine DisableObject();

    eng::RoutineId glide_;
    eng::Vec2 lastMoveTarget_;
    float lastMoveTime_ = 0.0f;
    float lastUpSpeed_ = 0.0f;
};
