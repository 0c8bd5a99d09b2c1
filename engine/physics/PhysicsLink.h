#pragma once

// The tie between a physics component and the body that serves it. It belongs to one
// component in one scene: copying a component (templates) gives the copy a fresh, empty link.

#include <cstdint>

#include "engine/core/Math.h"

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

    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }
    ~PhysicsLink() = default;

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

}  // namespace physics_detail
}  // namespace eng
