#pragma once

// Masses and gravity scales for the bodies of the playfield's templates, chosen so every
// effect reads well inside the 10-unit view and no spin runs into the physics' limit of a
// quarter turn per 0.02 s step (about 78 rad/s, past which spins are silently clipped). The
// figures assume the art's sizes: a knife box of 0.375 x 1.333, a coin box of 0.5, obstacles
// about 0.58 across, a target of radius 1.5 broken into quarters of about 0.75.
namespace playfield::tuning {

struct BodyTuning {
    float mass;
    float gravityScale;
};

// Thrown and pre-placed knives. The last knife leaves straight up at 12.5 units/s spinning at
// about 47 rad/s; the others leave outward at 4 units/s; a failed knife spins at about 31 rad/s.
inline constexpr BodyTuning kKnife{2.0f, 1.0f};
// Coins, on the rim and as rewards. A reward coin pushed up with 20 to 40 rises 1.4 to 5.7
// units from the bottom edge and bursts inside the view; a rim coin at the side of the target
// spins at about 72 rad/s when the level ends.
inline constexpr BodyTuning kCoin{6.0f, 0.4f};
// Obstacles: the thin edge has little inertia, so it needs the weight to keep its spin of
// 10 in bounds (about 71 rad/s).
inline constexpr BodyTuning kObstacle{5.0f, 1.0f};
// The target's break-apart pieces and a reward coin's halves: a visible burst, 6.7 and 5.3
// units/s out.
inline constexpr BodyTuning kTargetPiece{1.5f, 1.0f};
inline constexpr BodyTuning kCoinPiece{1.5f, 1.0f};

}  // namespace playfield::tuning
