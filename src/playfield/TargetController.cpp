/*
 * Drives the target through a level in response to game state changes. Playing shows the sprites
 * and starts the turning routine, GameOver hides them, and FinishState starts the break, which
 * ends in boss particles or in scattered pieces. Turning writes only the rotation and bouncing
 * only the position, so both can run at once. Two members outlive single routine steps: turning_
 * keeps a second turning routine from starting, and restPos_ carries the resting place across
 * interrupted bounces.
 */
#include "src/playfield/TargetController.h"

#include <cmath>
#include <cstdint>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "src/game/GameManager.h"
#include "src/playfield/EasyType.h"
#include "src/playfield/GameEffects.h"
#include "src/playfield/LevelEndFlight.h"
#include "src/playfield/PlayfieldLevel.h"

namespace {

constexpr float kBounceHeight = 0.1f;
constexpr float kBouncingTime = 0.05f;
constexpr float kPieceImpulse = 10.0f;
constexpr float kPieceAngularImpulse = 5.0f;
constexpr float kPieceLifetime = 2.0f;

// Also false when there is no GameManager, which is what lets RotatingTarget dereference the
// instance right after this check.
bool IsPlaying() {
    const GameManager* gm = GameManager::Instance();
    return gm != nullptr && gm->GetGameState() == GameState::Playing;
}

}  // namespace

void TargetController::Awake() {
    LookUpParts();
}

void TargetController::LookUpParts() {
    if (!spRender) {
        spRender = GetComponent<eng::SpriteRenderer>();
    }
    if (!circleCollider) {
        circleCollider = GetComponent<eng::CircleCollider2D>();
    }
}

void TargetController::OnEnable() {
    GameManager::GameStateChanged.Subscribe(
        *this, [this](GameState state) { GameManager_GameStateChanged(state); });
}

void TargetController::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(*this);
    // Left true, the flag would make the next change to Playing skip RotatingTarget, and the
    // target would stand still.
    turning_ = false;  // its routines stop with it
}

void TargetController::RemapRefs(const eng::CloneMap& map) {
    map.Remap(brokenPieces);
    map.Remap(spRender);
    map.Remap(circleCollider);
}

void TargetController::GameManager_GameStateChanged(GameState state) {
    switch (state) {
        case GameState::Playing:
            SetRenderers(true);
            if (!turning_) {
                StartRoutine(RotatingTarget());
            }
            break;
        case GameState::GameOver:
            SetRenderers(false);
            break;
        case GameState::FinishState:
            StartRoutine(PlayBrokenEffect());
            break;
        case GameState::Prepare:
        case GameState::Revive:
            break;
    }
}

void TargetController::SetRenderers(bool active) {
    for (eng::SpriteRenderer* renderer : GetComponentsInChildren<eng::SpriteRenderer>()) {
        renderer->SetEnabled(active);
    }
}

void TargetController::SetTargetSprite(const eng::Sprite& sp) {
    if (spRender) {
        spRender->sprite = sp;
    }
}

void TargetController::BounceTarget() {
    // A bounce under way is dropped so that two routines never write the position together.
    // restPos_ survives the stop, because only a completed bounce clears it.
    StopRoutine(bouncing_);
    bouncing_ = StartRoutine(Bouncing());
}

// One eased segment after another while the game is Playing. The state is looked at only
// between segments: a segment under way when play stops runs to its end, and if play has
// come back by then the next segment follows from where it ended.
eng::Routine TargetController::RotatingTarget() {
    turning_ = true;
    while (IsPlaying()) {
        const GameManager& gm = *GameManager::Instance();
        eng::Random& random = engine().random();
        // Reseeds the engine's generator for each segment; the draws of angle, direction and curve
        // below all follow from this seed.
        random.InitState(static_cast<std::int32_t>(engine().time().tickCount()));

        const eng::Vec3 currentAngles = transform().eulerAngles();
        const int a = random.Range(minRotatingAngle, maxRotatingAngle);
        const float turn = static_cast<float>(a);
        // Counter-clockwise on a draw up to one half, clockwise above it.
        const float endZ = random.Value() <= 0.5f ? currentAngles.z + turn : currentAngles.z - turn;
        // The angles are interpolated as plain numbers, so the full turn is made and not the
        // shorter way round: from 30 with a draw of 200 the target runs to 230 or to -170.
        const eng::Vec3 endAngles{0.0f, 0.0f, endZ};
        // Degrees divided by speed give the duration, so a larger turn takes longer at the same
        // average speed: 180 degrees at a speed of 90 last 2 seconds.
        const float rotatingTime = turn / gm.TargetRotatingSpeed();
        const std::vector<LerpType>& curves = gm.ListLerpType();
        const int index = random.Range(0, static_cast<int>(curves.size()));
        if (curves.empty()) {
            // This early exit has to clear the flag just as the normal end does, or no later
            // change to Playing could start the turning again.
            turning_ = false;
            co_return;  // a level without curves leaves the target standing
        }
        const LerpType lerpType = curves[static_cast<std::size_t>(index)];

        float t = 0.0f;
        while (t < rotatingTime) {
            t += engine().time().deltaTime();
            const float k = EasyType::MatchedLerpType(lerpType, t / rotatingTime);
            // The clamp holds the angle between start and end whatever the curve returns: a k of
            // 1.1 still gives endAngles.
            transform().SetEulerAngles(eng::Lerp(currentAngles, endAngles, eng::Clamp01(k)));
            co_await eng::WaitNextFrame();
        }
    }
    turning_ = false;
}

eng::Routine TargetController::Bouncing() {
    co_await eng::WaitNextFrame();
    // Empty unless an earlier bounce was interrupted. A knife that sticks while the target is 0.06
    // up therefore sends it to 0.1 above its rest, not to 0.16.
    if (!restPos_) {
        restPos_ = transform().position().xy();
    }
    const eng::Vec2 startPos = *restPos_;
    const eng::Vec2 endPos = startPos + eng::Vec2{0.0f, kBounceHeight};
    co_await MoveBetween(startPos, endPos);
    co_await MoveBetween(endPos, startPos);
    // Cleared so that the next bounce reads the position anew.
    restPos_.reset();
}

eng::Routine TargetController::MoveBetween(eng::Vec2 from, eng::Vec2 to) {
    float t = 0.0f;
    while (t < kBouncingTime) {
        t += engine().time().deltaTime();
        // The clamp makes the last step land exactly on the end point: with frames of 0.02 s the
        // fractions are 0.4, 0.8 and then 1.2, cut to 1.
        const eng::Vec2 at = eng::Lerp(from, to, eng::Clamp01(t / kBouncingTime));
        transform().SetPosition(eng::Vec3(at, 0.0f));
        co_await eng::WaitNextFrame();
    }
}

eng::Routine TargetController::PlayBrokenEffect() {
    co_await eng::WaitFixedStep();
    LookUpParts();
    if (spRender) {
        // Hides the target's own sprite only; SetRenderers(false) would also hide the knives stuck
        // on it, which fly off on the same state change.
        spRender->SetEnabled(false);
    }
    if (circleCollider) {
        circleCollider->SetEnabled(false);
    }
    // Comes before the boss check, so a boss gets this explosion as well as its own particles.
    CreateRangeExplosion();
    const GameManager* gm = GameManager::Instance();
    if (gm != nullptr && gm->IsBossState()) {
        // A boss bursts in its own particles; its pieces are never shown.
        playfield::PlayBossExplodeParticle(transform().position().xy());
        co_return;
    }
    co_await ScatterPieces();
}

void TargetController::CreateRangeExplosion() {
    const GameManager* gm = GameManager::Instance();
    const std::optional<int> range = playfield::LevelRangeIndex(playfield::LookLevel(*this));
    // Levels outside the ranges get no explosion, nor do ranges beyond the end of the list: level
    // 45 has index 2 and needs at least three entries.
    if (gm == nullptr || !range || *range >= static_cast<int>(gm->virusExplosion.size())) {
        return;
    }
    if (const eng::GameObject* explosion =
            gm->virusExplosion[static_cast<std::size_t>(*range)].get()) {
        scene().Instantiate(*explosion, eng::Vec3(transform().position().xy(), 0.0f), 0.0f);
    }
}

// The pieces fly apart one frame after another, never downwards.
eng::Routine TargetController::ScatterPieces() {
    for (std::size_t i = 0; i < brokenPieces.size(); ++i) {
        eng::Rigidbody2D* piece = brokenPieces[i].get();
        if (piece == nullptr) {
            continue;
        }
        eng::GameObject& object = piece->gameObject();
        object.SetActive(true);
        // Read again for each piece, because a frame passes between launches and a bounce may
        // still be moving the target.
        const eng::Vec2 centre = transform().position().xy();
        eng::Vec2 push =
            playfield::DirectionFrom(centre, object.transform().position().xy()) * kPieceImpulse;
        // Mirrors a downward push upwards without changing its strength: (6, -8) becomes (6, 8).
        push.y = std::abs(push.y);
        // The strength is already in push, so 1 goes where the knives pass their impulse.
        playfield::LaunchOffTarget(object.transform(), piece, push, 1.0f, centre,
                                   kPieceAngularImpulse);
        Destroy(object, kPieceLifetime);
        co_await eng::WaitNextFrame();
    }
}
