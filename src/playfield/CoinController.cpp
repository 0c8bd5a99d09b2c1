/*
 * Runs a coin through one of two lives. On the target it waits for a thrown knife, pays the wallet
 * and switches its look through CoinImagies, then leaves with the rim when the game state turns to
 * FinishState. As a reward it is launched by PlayRewardCoinsEffect, followed by a routine until it
 * stops rising, and replaced by its pieces in Burst. Reward coins are paid by their spawner, so
 * nothing on that second path touches the wallet.
 */
#include "src/playfield/CoinController.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "src/audio/SoundManager.h"
#include "src/game/GameManager.h"
#include "src/playfield/CoinImagies.h"
#include "src/playfield/DynamicKnifeController.h"
#include "src/playfield/GameEffects.h"
#include "src/playfield/LevelEndFlight.h"
#include "src/progress/CoinManager.h"
#include "src/ui/CoinPop.h"

namespace {

void PlayHitCoin() {
    if (Tessaro::SoundManager* sound = Tessaro::SoundManager::Instance()) {
        sound->PlaySound(sound->hitCoin);
    }
}

}  // namespace

void CoinController::Start() {
    LookUpParts();
    if (!target) {
        if (eng::Transform* parent = transform().parent()) {
            target = &parent->gameObject();
        }
    }
}

// Fills only empty references, so those already set stay. It is called before the parts are used
// and not just in Start, because RewardCoins launches a coin right after creating it.
void CoinController::LookUpParts() {
    if (!rigid) {
        rigid = GetComponent<eng::Rigidbody2D>();
    }
    if (!spRender) {
        spRender = GetComponent<eng::SpriteRenderer>();
    }
    if (!boxCollider) {
        boxCollider = GetComponent<eng::BoxCollider2D>();
    }
}

void CoinController::OnEnable() {
    GameManager::GameStateChanged.Subscribe(
        *this, [this](GameState state) { GameManager_GameStateChanged(state); });
}

// The subscribed handler holds this coin's pointer, so it is taken back whenever the coin is
// disabled.
void CoinController::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(*this);
}

void CoinController::RemapRefs(const eng::CloneMap& map) {
    // LookUpParts would not replace a reference that still points into the template, so a copy has
    // its references moved to its own parts here.
    map.Remap(coinPieces);
    map.Remap(rigid);
    map.Remap(spRender);
    map.Remap(boxCollider);
    map.Remap(target);
}

// Only a thrown knife collects a coin. Pre-placed knives and obstacles carry the knives' tag
// too (so throws fail on them), but one that overlaps a coin on the rim never takes it.
bool CoinController::IsThrownKnife(const eng::Collider2D& other) {
    const eng::GameObject& object = other.gameObject();
    return object.CompareTag(DynamicKnifeController::kKnifeTag) &&
           object.GetComponent<DynamicKnifeController>() != nullptr;
}

void CoinController::OnTriggerEnter2D(eng::Collider2D& other) {
    const GameManager* gm = GameManager::Instance();
    if (gm == nullptr || gm->GetGameState() != GameState::Playing || !IsThrownKnife(other)) {
        return;
    }
    // The lookup comes before the check because the collider's enabled flag is what tells a
    // collected coin from a fresh one. A second knife entering after the flag is off gets no
    // further coin, sound or pop.
    LookUpParts();
    if (boxCollider && !boxCollider->enabled()) {
        return;  // already collected in this same step
    }
    PlayHitCoin();
    if (Tessaro::CoinManager* wallet = Tessaro::CoinManager::Instance()) {
        wallet->AddCoins(1);
    }
    if (CoinImagies* look = GetComponent<CoinImagies>()) {
        look->Ondead();
    }
    if (CoinPop* pop = scene().FindObjectOfType<CoinPop>()) {
        pop->Show(transform().position().xy());
    }
    // The coin stays on the target, collected, and counts only once.
    if (boxCollider) {
        boxCollider->SetEnabled(false);
    }
}

void CoinController::GameManager_GameStateChanged(GameState state) {
    if (state == GameState::FinishState) {
        FlyOffTarget();
    }
}

// Collected or not, every coin pops straight up; it keeps its collider and is not destroyed:
// it falls out of view and goes with the play scene.
void CoinController::FlyOffTarget() {
    LookUpParts();
    const eng::Vec2 here = transform().position().xy();
    // Without a target the coin's own position stands in for the centre.
    const eng::Vec2 centre = target ? target->transform().position().xy() : here;
    playfield::LaunchOffTarget(transform(), rigid.get(), {0.0f, 1.0f}, kLevelEndImpulse, centre,
                               kLevelEndAngularImpulse);
}

void CoinController::PlayRewardCoinsEffect() {
    LookUpParts();
    // With the coin mass of 6 in BodyTuning.h, 20 to 40 gives a start speed of about 3.3 to 6.7
    // units per second.
    const float impulse = engine().random().Range(kRewardMinImpulse, kRewardMaxImpulse);
    playfield::LaunchOffTarget(transform(), rigid.get(), {0.0f, 1.0f}, impulse,
                               transform().position().xy(), kRewardAngularImpulse);
    // Started after the launch, since the routine bursts the coin as soon as it finds no upward
    // speed. A coin without a body bursts at once.
    StartRoutine(RewardingCoinsEffect());
}

eng::Routine CoinController::RewardingCoinsEffect() {
    // Rise to the top of the arc.
    while (rigid && rigid->velocity().y > 0.0f) {
        co_await eng::WaitNextFrame();
    }
    Burst();
}

void CoinController::Burst() {
    PlayHitCoin();
    if (spRender) {
        spRender->SetEnabled(false);
    }
    if (boxCollider) {
        boxCollider->SetEnabled(false);
    }
    const eng::Vec2 here = transform().position().xy();
    playfield::PlayCoinExplodeParticle(here);
    for (const eng::Ref<eng::Rigidbody2D>& piece : coinPieces) {
        if (!piece) {
            continue;
        }
        eng::GameObject& object = piece->gameObject();
        // Woken before the launch, so that the impulse meets an active body.
        object.SetActive(true);
        // Each piece flies along the line from the coin's centre to its own place in the template,
        // so the layout of the pieces shapes the burst.
        const eng::Vec2 direction =
            playfield::DirectionFrom(here, object.transform().position().xy());
        playfield::LaunchOffTarget(object.transform(), piece.get(), direction, kPieceImpulse, here,
                                   kPieceAngularImpulse);
        Destroy(object, kPieceLifetime);
    }
    // Has to stay last: the loop above reads coinPieces, which goes with the coin.
    // RewardingCoinsEffect likewise uses no member after calling Burst.
    DestroyImmediate(gameObject());
}
