/*
 * Throws a knife off the target when the game reaches FinishState. The component listens to the
 * game state only while enabled; the change switches off its collider, launches it away from the
 * target's centre and schedules its destruction.
 */
#include "src/playfield/StaticKnifeController.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "src/game/GameManager.h"
#include "src/playfield/LevelEndFlight.h"
#include "src/playfield/TargetController.h"

void StaticKnifeController::Start() {
    LookUpParts();
}

void StaticKnifeController::LookUpParts() {
    if (!target) {
        if (const TargetController* found = scene().FindObjectOfType<TargetController>()) {
            target = &found->gameObject();
        }
    }
    if (!boxCollider) {
        boxCollider = GetComponent<eng::BoxCollider2D>();
    }
    if (!rigid) {
        rigid = GetComponent<eng::Rigidbody2D>();
    }
}

void StaticKnifeController::OnEnable() {
    GameManager::GameStateChanged.Subscribe(
        *this, [this](GameState state) { GameManager_GameStateChanged(state); });
}

void StaticKnifeController::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(*this);
}

void StaticKnifeController::RemapRefs(const eng::CloneMap& map) {
    map.Remap(boxCollider);
    map.Remap(rigid);
}

void StaticKnifeController::GameManager_GameStateChanged(GameState state) {
    if (state == GameState::FinishState) {
        FlyOffTarget();
    }
}

void StaticKnifeController::FlyOffTarget() {
    // The subscription begins in OnEnable and does not wait for Start, so the lookup is repeated
    // here; references already set are kept.
    LookUpParts();
    const eng::Vec2 here = transform().position().xy();
    // Without a target the knife's own position stands in as the centre, so the launch still gets
    // a valid point.
    const eng::Vec2 centre = target ? target->transform().position().xy() : here;
    if (boxCollider) {
        boxCollider->SetEnabled(false);
    }
    playfield::LaunchOffTarget(transform(), rigid.get(), playfield::DirectionFrom(centre, here),
                               kImpulse, centre, kAngularImpulse);
    Destroy(gameObject(), kLifetimeAfterLevel);
}
