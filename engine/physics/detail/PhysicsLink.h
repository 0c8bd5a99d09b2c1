#pragma once

#ifndef RIMBLADE_PHYSICS_MODULE
#error "engine/physics/detail/ is private to the physics module: include its public headers"
#endif

// Private to the physics module: the tie between a physics component and the body that serves
// it. It belongs to one component in one scene: a copied component (templates) gets a fresh,
// empty link.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

class PhysicsWorld;

namespace physics_detail {

struct BodyRecord;

struct PhysicsLink {
    PhysicsWorld* world = nullptr;
    BodyRecord* record = nullptr;
    std::uint64_t serial = 0;  // unique per world, names the collider in trigger pairs
    bool hasFixtures = false;  // colliders: fixtures are in the body now
    bool shapeChanged = true;  // colliders: size, offset or trigger flag changed since built
    // Rigidbodies: velocities set while the body was not dynamic in a world; the body starts
    // with them when it becomes dynamic.
    Vec2 pendingVelocity{};
    float pendingAngularVelocity = 0.0f;  // degrees per second

    bool attached() const { return record != nullptr; }
    // Back to the state of a component outside every world.
    void Reset() {
        world = nullptr;
        record = nullptr;
        serial = 0;
        hasFixtures = false;
        shapeChanged = true;
        pendingVelocity = {};
        pendingAngularVelocity = 0.0f;
    }
};

// The module's way to a component's link.
struct LinkAccess {
    static PhysicsLink& Of(const Collider2D& collider) { return *collider.link_; }
    static PhysicsLink& Of(const Rigidbody2D& rigidbody) { return *rigidbody.link_; }
};

inline PhysicsLink& LinkOf(const Collider2D& collider) {
    return LinkAccess::Of(collider);
}
inline PhysicsLink& LinkOf(const Rigidbody2D& rigidbody) {
    return LinkAccess::Of(rigidbody);
}

}  // namespace physics_detail
}  // namespace eng
