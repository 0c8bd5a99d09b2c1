/*
 * Gives the outward direction between two points and launches an object along it, freeing it from
 * its parent before any push.
 */
#include "src/playfield/LevelEndFlight.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace playfield {

eng::Vec2 DirectionFrom(eng::Vec2 from, eng::Vec2 to) {
    const eng::Vec2 delta = to - from;
    const float length = delta.Length();
    // From (0, 2) to (0, 0.5) the delta is (0, -1.5) and the result (0, -1); the test keeps a zero
    // length out of the division.
    return length > 0.00001f ? delta / length : eng::Vec2{};
}

void LaunchOffTarget(eng::Transform& object, eng::Rigidbody2D* rigid, eng::Vec2 direction,
                     float impulse, eng::Vec2 pushPoint, float angularImpulse) {
    object.SetParent(static_cast<eng::Transform*>(nullptr), true);
    if (rigid == nullptr) {
        return;
    }
    // Dynamic first: the two impulses below need a body that responds to forces.
    rigid->SetBodyType(eng::RigidbodyType2D::Dynamic);
    rigid->AddForceAtPosition(direction * impulse, pushPoint, eng::ForceMode2D::Impulse);
    rigid->AddTorque(angularImpulse, eng::ForceMode2D::Impulse);
}

}  // namespace playfield
