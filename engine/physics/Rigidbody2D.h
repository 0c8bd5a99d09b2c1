#pragma once

// The body of an object in the 2D physics world. Dynamic bodies fall, are pushed and spun,
// and write their pose back to the object's transform after each physics step; kinematic and
// static bodies follow the object's transform. Switching the kind, pushing or spinning takes
// effect at once: the body first takes its pose from the transform, and the velocity reads
// the new value right after an impulse.
//
// The mass is a field (1 unless set), not derived from the shapes' area; the rotational
// inertia comes from the shapes of the object's colliders, scaled to that mass, and stays the
// same while colliders are disabled. Dynamic bodies never fall asleep.
// Angles and angular velocities are in degrees; torques and angular impulses act in radians,
// as the simulation's units (an angular impulse A changes the spin by A / inertia rad/s).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

namespace physics_detail {
struct PhysicsLink;
struct LinkAccess;
}  // namespace physics_detail

class Rigidbody2D;
template <>
inline constexpr ComponentKind kKindOf<Rigidbody2D> = ComponentKind::Rigidbody2D;

class Rigidbody2D final : public Cloneable<Rigidbody2D> {
public:
    Rigidbody2D();
    // A copy (a template's clone) has the original's fields and is in no world yet.
    Rigidbody2D(const Rigidbody2D& other);

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isDynamic() const { return bodyType_ == RigidbodyType2D::Dynamic; }

    float mass() const { return mass_; }
    // A mass of 0 or less is ignored.
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // World units per second; zero for bodies that are not dynamic.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The rotational inertia about the centre of mass, in mass times square units.
    float inertia() const;
    Vec2 worldCenterOfMass() const;

    // Pushes at the centre of mass, or at a world point (which also spins the body); a force in
    // mass times world units per second squared, an impulse in mass times units per second.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Counter-clockwise positive, in radians (the simulation's unit, unlike the degrees above):
    // a torque in mass times square units per second squared, or with ForceMode2D::Impulse an
    // angular impulse that changes the spin by torque / inertia() radians per second.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void Awake() override;
    void OnDestroy() override;
    ~Rigidbody2D() override;

private:
    friend struct physics_detail::LinkAccess;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    std::unique_ptr<physics_detail::PhysicsLink> link_;  // the physics world's side
};

}  // namespace eng
