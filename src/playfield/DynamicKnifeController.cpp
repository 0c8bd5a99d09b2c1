#include "src/playfield/DynamicKnifeController.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "src/ads/AdManager.h"
#include "src/ads/FacebookAds.h"
#include "src/ads/GoogleAds.h"
#include "src/ads/VeltraAds.h"
#include "src/audio/SoundManager.h"
#include "src/game/GameManager.h"
#include "src/playfield/FailFeedback.h"
#include "src/playfield/GameEffects.h"
#include "src/playfield/LevelEndFlight.h"
#include "src/playfield/TargetController.h"
#include "src/share/ShareManager.h"

namespace {

constexpr float kFailSpin = 10.0f;      // angular impulse of a knife that met a knife
constexpr float kStuckBelowRim = 0.5f;  // a stuck knife's centre sits this far below the rim
constexpr float kHitParticleAbove = 1.0f;
constexpr float kViewBandLow = -0.1f;  // a failed knife is reset once it leaves this band
constexpr float kViewBandHigh = 1.1f;
constexpr float kLifetimeAfterLevel = 2.0f;

void PlayEffect(Tessaro::SoundManager::Sound Tessaro::SoundManager::*which) {
    if (Tessaro::SoundManager* sound = Tessaro::SoundManager::Instance()) {
        sound->PlaySound(sound->*which);
    }
}

bool IsKnife(const eng::RaycastHit2D& hit) {
    return hit && hit.collider->gameObject().CompareTag(DynamicKnifeController::kKnifeTag);
}

// Whether any network could show a rewarded video to revive the run, asked in this order.
bool RewardedVideoReady() {
    const FacebookAds* facebook = FacebookAds::Instance();
    if (facebook != nullptr && facebook->IsLoadedRewardedAd()) {
        return true;
    }
    const VeltraAds* veltra = VeltraAds::Instance();
    if (veltra != nullptr && veltra->isloadedRewardedVideoAd) {
        return true;
    }
    const GoogleAds* google = GoogleAds::Instance();
    return google != nullptr && google->IsloadedRewardedAd();
}

bool InsideViewBand(eng::Vec2 viewport) {
    return viewport.x > kViewBandLow && viewport.x < kViewBandHigh && viewport.y > kViewBandLow &&
           viewport.y < kViewBandHigh;
}

}  // namespace

void DynamicKnifeController::Start() {
    LookUpParts();
}

void DynamicKnifeController::LookUpParts() {
    if (!targetControl) {
        targetControl = scene().FindObjectOfType<TargetController>();
    }
    if (!rigid) {
        rigid = GetComponent<eng::Rigidbody2D>();
    }
    if (!boxCollider) {
        boxCollider = GetComponent<eng::BoxCollider2D>();
    }
}

void DynamicKnifeController::OnEnable() {
    GameManager::GameStateChanged.Subscribe(
        *this, [this](GameState state) { GameManager_GameStateChanged(state); });
}

void DynamicKnifeController::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(*this);
}

void DynamicKnifeController::RemapRefs(const eng::CloneMap& map) {
    map.Remap(rigid);
    map.Remap(boxCollider);
}

void DynamicKnifeController::Update() {
    // No further knife may be thrown while a failed one is on screen.
    if (hitOtherKnife) {
        if (GameManager* gm = GameManager::Instance()) {
            gm->disableTouch = true;
        }
    }
}

// --- Glide and throw ----------------------------------------------------------------------

void DynamicKnifeController::MoveToPosition(eng::Vec2 pos, float time) {
    lastMoveTarget_ = pos;
    lastMoveTime_ = time;
    if (originalPos == eng::Vec2{}) {
        originalPos = transform().position().xy();
    }
    StopRoutine(glide_);
    glide_ = StartRoutine(MovingToPos(pos, time));
}

eng::Routine DynamicKnifeController::MovingToPos(eng::Vec2 pos, float time) {
    const eng::Vec2 startPos = transform().position().xy();
    float t = 0.0f;
    while (t < time) {
        t += engine().time().deltaTime();
        transform().SetPosition(eng::Vec3(eng::Lerp(startPos, pos, eng::Clamp01(t / time)), 0.0f));
        co_await eng::WaitNextFrame();
    }
}

void DynamicKnifeController::MoveUp(float speed) {
    lastUpSpeed_ = speed;
    // After a revive touch comes back at once, so a throw may come while the knife still
    // glides into place: the throw takes over, the glide must not move the knife any more.
    StopRoutine(glide_);
    glide_ = {};
    LookUpParts();

    const eng::Vec2 p = transform().position().xy();
    const float halfWidth = boxCollider ? boxCollider->size().x * 0.5f : 0.0f;
    eng::RaycastHit2D hit = CastUp(p + eng::Vec2{-halfWidth, 0.0f});
    if (!IsKnife(hit)) {
        hit = CastUp(p + eng::Vec2{halfWidth, 0.0f});
        if (!IsKnife(hit)) {
            hit = CastUp(p);
        }
    }
    // Either edge meeting a knife fails the throw, even when the centre line meets the target.
    if (IsKnife(hit)) {
        hitOtherKnife = true;
    }
    StartRoutine(MovingUp(speed, hit));
}

eng::RaycastHit2D DynamicKnifeController::CastUp(eng::Vec2 origin) {
    eng::PhysicsWorld* physics = eng::PhysicsWorld::Of(engine());
    if (physics == nullptr) {
        return {};
    }
    eng::RaycastFilter filter;
    filter.ignore = &gameObject();  // the knife's own collider; triggers (coins) are skipped
    return physics->Raycast(origin, {0.0f, 1.0f}, kRayLength, filter);
}

// --- Flight and its outcome ---------------------------------------------------------------

eng::Routine DynamicKnifeController::MovingUp(float speed, eng::RaycastHit2D hit) {
    const bool metKnife = IsKnife(hit);
    const eng::Vec2 startPos = transform().position().xy();
    const float halfHeight = boxCollider ? boxCollider->size().y * 0.5f : 0.0f;
    // A ray that met nothing sends the knife to its far end; the play field is laid out so
    // that the centre ray always meets the target.
    const eng::Vec2 point = hit ? hit.point : startPos + eng::Vec2{0.0f, kRayLength};
    const eng::Vec2 endPos = point - eng::Vec2{0.0f, halfHeight};
    const float movingTime = (endPos - startPos).Length() / speed;
    float t = 0.0f;
    while (t < movingTime) {
        t += engine().time().deltaTime();
        const eng::Vec2 at = eng::Lerp(startPos, endPos, eng::Clamp01(t / movingTime));
        transform().SetPosition(eng::Vec3(at, 0.0f));
        co_await eng::WaitNextFrame();
    }
    if (metKnife) {
        co_await MetKnife();
    } else if (eng::GameObject* target = hit.gameObject.get()) {
        co_await MetTarget(*target);
    } else {
        MetNothing();
    }
}

eng::Routine DynamicKnifeController::MetKnife() {
    // Touch is off by now (Update keeps it so); wait for it should it not be.
    for (GameManager* gm = GameManager::Instance(); gm != nullptr && !gm->disableTouch;
         gm = GameManager::Instance()) {
        Log("Touch is false");
        co_await eng::WaitNextFrame();
    }
    if (Tessaro::ShareManager* share = Tessaro::ShareManager::Instance()) {
        share->CreateScreenshot();
    }
    PlayEffect(&Tessaro::SoundManager::gameOver);
    // The flash and shake wait for the next frame, so the picture shows the knives as they met.
    if (FailFeedback* feedback = scene().FindObjectOfType<FailFeedback>()) {
        feedback->Play();
    }
    if (boxCollider) {
        boxCollider->SetEnabled(false);
    }
    if (rigid) {
        rigid->SetBodyType(eng::RigidbodyType2D::Dynamic);
        rigid->AddTorque(kFailSpin, eng::ForceMode2D::Impulse);
    }
    StartRoutine(DisableObject());
}

// The failed knife falls until it has left the view by a tenth of its size, then waits at its
// spawn point, inactive, for a revive.
eng::Routine DynamicKnifeController::DisableObject() {
    const auto* camera = engine().Services().Get<eng::Camera>();
    const eng::Camera fallback;
    const eng::Camera& view = camera != nullptr ? *camera : fallback;
    while (gameObject().activeInHierarchy()) {
        if (InsideViewBand(view.WorldToViewportPoint(transform().position().xy()))) {
            co_await eng::WaitNextFrame();
            continue;
        }
        if (rigid) {
            rigid->SetBodyType(eng::RigidbodyType2D::Static);
        }
        transform().SetPosition(eng::Vec3(originalPos, 0.0f));
        transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
        if (boxCollider) {
            boxCollider->SetEnabled(true);
        }
        gameObject().SetActive(false);
        GameManager* gm = GameManager::Instance();
        if (gm == nullptr) {
            co_return;
        }
        const bool videoReady = RewardedVideoReady();
        if (!videoReady) {
            // No network has a video: the ones without one start loading, so a later failure
            // of this run can still be revived.
            if (AdManager* ads = AdManager::Instance()) {
                ads->RequestMissingRewardedVideos();
            }
        }
        if (!gm->IsRevived() && videoReady) {
            gm->Revive();
        } else {
            gm->GameOver();
        }
        co_return;
    }
}

eng::Routine DynamicKnifeController::MetTarget(eng::GameObject& target) {
    PlayEffect(&Tessaro::SoundManager::hitTarget);
    const auto* circle = target.GetComponent<eng::CircleCollider2D>();
    const float r = circle != nullptr ? circle->radius() : 0.0f;
    // Straight below the target's centre, wherever the ray met it.
    const eng::Vec2 stuckAt =
        target.transform().position().xy() - eng::Vec2{0.0f, r + kStuckBelowRim};
    transform().SetPosition(eng::Vec3(stuckAt, 0.0f));
    transform().SetParent(&target, true);
    TargetController* jolted =
        targetControl ? targetControl.get() : target.GetComponent<TargetController>();
    if (jolted != nullptr) {
        jolted->BounceTarget();
    }
    playfield::PlayHitTargetParticle(stuckAt + eng::Vec2{0.0f, kHitParticleAbove});
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) {
        co_return;
    }
    if (gm->IsOutOfKnifeCount()) {
        // Set first: FinishState raises the state change this knife itself reacts to.
        forceUp = lastKnifeForceUp;
        torque = lastKnideTorque;
        // Coins are collected by the physics step's overlap pass, and some frames have no
        // step: the level ends once a step has seen the knife where it sits, so a coin it
        // sits in is always collected before the finish takes its collider away.
        co_await eng::WaitFixedStep();
        if (GameManager* game = GameManager::Instance()) {
            game->FinishState();
        }
    } else {
        gm->MoveKnifeToKnifePosition();
        forceUp = normalKnifeForceUp;
        torque = normalKnifeTorque;
    }
}

// The rays met nothing, which the play field's layout rules out: the throw still ends. The
// knife goes back to its spawn point and is given back, so play goes on instead of waiting
// for a stick that never comes.
void DynamicKnifeController::MetNothing() {
    transform().SetPosition(eng::Vec3(originalPos, 0.0f));
    gameObject().SetActive(false);
    if (GameManager* gm = GameManager::Instance()) {
        gm->GiveKnifeBack();
    }
}

// --- End of the level ---------------------------------------------------------------------

void DynamicKnifeController::GameManager_GameStateChanged(GameState state) {
    if (state == GameState::FinishState) {
        FlyOffTarget();
    }
}

// The knife that finished the level flies straight up, the others outward from the centre.
void DynamicKnifeController::FlyOffTarget() {
    LookUpParts();
    const eng::Vec2 here = transform().position().xy();
    const eng::Vec2 centre = targetControl ? targetControl->transform().position().xy() : here;
    if (boxCollider) {
        boxCollider->SetEnabled(false);
    }
    const eng::Vec2 direction = forceUp == lastKnifeForceUp
                                    ? eng::Vec2{0.0f, 1.0f}
                                    : playfield::DirectionFrom(centre, here);
    playfield::LaunchOffTarget(transform(), rigid.get(), direction, forceUp, centre, torque);
    Destroy(gameObject(), kLifetimeAfterLevel);
}
