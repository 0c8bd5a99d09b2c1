#pragma once

#ifndef RIMBLADE_PHYSICS_MODULE
#error "engine/physics/detail/ is private to the physics module: include its public headers"
#endif

// Private to the physics module: the Box2D body behind one object and the bookkeeping that
// keeps it in step with the object's components and transform.

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;

namespace physics_detail {

// The object's world pose and scale as its transform reports them, with the reading of the
// transform clock they were read at (0: not read yet).
struct TransformReading {
    Vec2 position{};
    float rotation = 0.0f;  // degrees, as the transform reports it
    Vec2 scale{1.0f, 1.0f};
    std::uint64_t at = 0;
};

struct BodyRecord {
    GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Collider2D*> colliders;
    b2Body* body = nullptr;
    std::size_t index = 0;  // place in the world's list
    Vec2 scale{1.0f, 1.0f};
    bool massChanged = true;
    // The pose a dynamic body last wrote to its transform, as the transform reads it back: a
    // transform that reads differently was moved by the game and moves the body.
    Vec2 writtenPosition{};
    float writtenRotation = 0.0f;
    bool hasWritten = false;
    // Read again only once something on the object's chain changed.
    TransformReading reading;
    // What the last refresh of the active object brought over. While the object stays active,
    // nothing on its chain changes and no component marks the record stale, a refresh has
    // nothing to bring and leaves the body as it is.
    std::uint64_t refreshedAt = 0;  // the transform reading it used (0: none yet)
    bool refreshedActive = false;
    // A collider was switched on or off or changed its shape, or the rigidbody changed its kind,
    // since that refresh. Colliders or a rigidbody coming or going and a new mass show as
    // massChanged, which a refresh heeds as well.
    bool stale = true;
    // The body's state as the step uses it, kept whenever the body is switched on or off or
    // changes kind or fixtures.
    bool writesBack = false;  // enabled and dynamic
    bool kinematic = false;
    bool hasSensors = false;
};

// Creates the body in the world at the object's pose.
void CreateBody(b2World& world, BodyRecord& record);
// Active flag, scale, fixtures, kind, mass and (for non-dynamic bodies) pose.
void Refresh(BodyRecord& record);
// Moves the body to the transform's pose at once (any kind).
void TakePoseFromTransform(BodyRecord& record);
// Dynamic bodies: the body's pose onto the transform.
void WriteBack(BodyRecord& record);
// Removes the collider's fixtures from the body, if it has any.
void RemoveFixtures(BodyRecord& record, Collider2D& collider);
// The next refresh brings everything over again (a component of the record changed).
inline void MarkStale(BodyRecord* record) {
    if (record != nullptr) {
        record->stale = true;
    }
}

// The kind the body should have: the rigidbody's, or static without one.
b2BodyType WantedType(const BodyRecord& record);

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace physics_detail
}  // namespace eng
