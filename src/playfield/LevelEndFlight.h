#pragma once

#include "engine/core/Math.h"

namespace eng {
class Rigidbody2D;
class Transform;
}  // namespace eng

namespace playfield {

// Unit vector from `from` to `to`; the zero vector when the points are 0.00001 or less apart,
// so an object sitting on the target's centre gets no push, only its spin.
eng::Vec2 DirectionFrom(eng::Vec2 from, eng::Vec2 to);

// How everything leaves the target when a level is finished: the object is detached keeping
// its place in the world, its body turns dynamic, and it gets `impulse` along `direction`
// applied at `pushPoint` (the target's centre, so the push may also set it spinning) and then
// the angular impulse. Without a body the object is only detached.
void LaunchOffTarget(eng::Transform& object, eng::Rigidbody2D* rigid, eng::Vec2 direction,
                     float impulse, eng::Vec2 pushPoint, float angularImpulse);

}  // namespace playfield
