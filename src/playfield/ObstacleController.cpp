/*
 * Listens for game state changes while enabled and, when the level is finished, takes the obstacle
 * off the target, pushes it outward and schedules its destruction. The references it needs are
 * looked up at the start and again at the launch.
 */
#include "src/playfield/ObstacleController.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "src/game/GameManager.h"
#include "src/playfield/LevelEndFlight.h"
#include "src/playfield/TargetController.h"

void ObstacleController::Start() {
    LookUpParts();
}

void ObstacleController::LookUpParts() {
    // Fills only the references that are still empty, so ones already set are kept and repeated
    // calls are harmless.
    if (!target) {
        if (const TargetController* found = scene().FindObjectOfType<TargetController>()) {
            target = &found->gameObject();
        }
    }
    if (!edgeCollider) {
        edgeCollider = GetComponent<eng::EdgeCollider2D>();
    }
    if (!rigid) {
        rigid = GetComponent<eng::Rigidbody2D>();
    }
}

void ObstacleController::OnEnable() {
    GameManager::GameStateChanged.Subscribe(
        *this, [this](GameState state) { GameManager_GameStateChanged(state); });
}

void ObstacleController::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(*this);
}

void ObstacleController::RemapRefs(const eng::CloneMap& map) {
    map.Remap(edgeCollider);
    map.Remap(rigid);
}

void ObstacleController::GameManager_GameStateChanged(GameState state) {
    if (state == GameState::FinishState) {
        FlyOffTarget();
    }
}

void ObstacleController::FlyOffTarget() {
    // Repeated here because the level can finish before Start has run.
    LookUpParts();
    const eng::Vec2 here = transform().position().xy();
    // Without a target the centre is the obstacle's own position, so the direction is zero and
    // only the spin remains.
    const eng::Vec2 centre = target ? target->transform().position().xy() : here;
    if (edgeCollider) {
        edgeCollider->SetEnabled(false);
    }
    playfield::LaunchOffTarget(transform(), rigid.get(), playfield::DirectionFrom(centre, here),
                               kImpulse, centre, kAngularImpulse);
    Destroy(gameObject(), kLifetimeAfterLevel);
}
