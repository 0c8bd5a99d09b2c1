#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Random;
class Scene;
}  // namespace eng
class TargetController;

// The 16 points on the rim of the target's circle, every 22.5 degrees, and the placing of
// coins, pre-placed knives and obstacles on them. The points are measured once, with the
// target in its authored pose; placement carries them along with the target's turn and jolt
// since then, so an object placed after play has started still lands on a free point of the
// target as it stands now.
class RimPlacement {
public:
    // Appends the rim points of `target` to `points` in their placement order (the four sides,
    // the four diagonals, then the eight between them) and remembers the pose they belong to.
    void Measure(const TargetController& target, std::vector<eng::Vec2>& points);

    // Copies `objectTemplate` onto a randomly drawn point of `points`, turned so its up axis
    // points away from the target's centre, makes it a child of the target keeping its world
    // pose, and uses the point up. `points` must not be empty.
    eng::GameObject& Place(eng::Scene& scene, eng::Random& random,
                           const eng::GameObject& objectTemplate, TargetController& target,
                           std::vector<eng::Vec2>& points) const;

    // The turn, in degrees anticlockwise, that makes an object's up axis point from the
    // centre `c` through `p`: 0 on the top point, 90 on the leftmost, 270 on the rightmost.
    static float OutwardRotation(eng::Vec2 c, eng::Vec2 p);

private:
    // The target's pose when the points were measured.
    eng::Vec2 centre_;
    float turn_ = 0.0f;  // degrees
};
