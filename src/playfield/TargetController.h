#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/types/GameState.h"

// The round target the knives are thrown into. While the game is Playing it turns in eased
// segments of random size and direction; each stuck knife jolts it; at the end of a level it
// breaks (pieces fly apart, or a boss explodes). Everything stuck on it is its child, so turns
// and jolts carry the knives, coins and obstacles along.
class TargetController : public eng::Cloneable<TargetController> {
public:
    int minRotatingAngle = 50;   // smallest turn of a segment, degrees (inclusive)
    int maxRotatingAngle = 360;  // bound of a segment's turn, degrees (exclusive)
    // The pieces the target breaks into: inactive children until it breaks.
    std::vector<eng::Ref<eng::Rigidbody2D>> brokenPieces;
    eng::Ref<eng::SpriteRenderer> spRender;          // the target's own sprite
    eng::Ref<eng::CircleCollider2D> circleCollider;  // what thrown knives meet

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const eng::CloneMap& map) override;

    // Shows or hides the target with everything on it (its active descendants' sprites).
    void SetRenderers(bool active);
    void SetTargetSprite(const eng::Sprite& sp);
    // The jolt of a knife sticking: up by 0.1 and back, 0.05 s each way.
    void BounceTarget();

private:
    void GameManager_GameStateChanged(GameState state);
    void LookUpParts();

    eng::Routine RotatingTarget();
    eng::Routine Bouncing();
    eng::Routine MoveBetween(eng::Vec2 from, eng::Vec2 to);
    eng::Routine PlayBrokenEffect();
    void CreateRangeExplosion();
    eng::Routine ScatterPieces();

    // True while the turning routine runs: a return to Playing during a segment (a revive)
    // lets it go on instead of starting a second one that would write the angle too.
    bool turning_ = false;
    eng::RoutineId bouncing_;
    // Where the target stands between bounces; a bounce that starts while another is still
    // up goes from and back to here, not from wherever the last one left it.
    std::optional<eng::Vec2> restPos_;
};
