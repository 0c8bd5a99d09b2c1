#pragma once

#ifndef RIMBLADE_PHYSICS_MODULE
#error "engine/physics/detail/ is private to the physics module: include its public headers"
#endif

// Private to the physics module: turning colliders' shape descriptions into Box2D fixtures
// and into the mass data of a body.

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/physics/ShapeSink.h"

namespace eng {

class Collider2D;

namespace physics_detail {

// Adds one fixture per shape to a body; each fixture names its collider in its user data.
class FixtureSink final : public ShapeSink {
public:
    FixtureSink(b2Body& body, Collider2D& collider, Vec2 scale, bool sensor);
    void AddBox(Vec2 center, Vec2 size) override;
    void AddCircle(Vec2 center, float radius) override;
    void AddEdge(Vec2 a, Vec2 b) override;
    int added() const { return added_; }

private:
    void Add(const b2Shape& shape);
    b2Body& body_;
    Collider2D& collider_;
    Vec2 scale_;
    bool sensor_;
    int added_ = 0;
};

// Sums the area and the second moment of shapes of unit density, so a body of any mass gets
// the inertia its shapes give, whatever their area.
class MassSink final : public ShapeSink {
public:
    explicit MassSink(Vec2 scale) : scale_(scale) {}
    void AddBox(Vec2 center, Vec2 size) override;
    void AddCircle(Vec2 center, float radius) override;
    void AddEdge(Vec2 a, Vec2 b) override;
    // Mass data for Box2D: the centre of the shapes and the inertia about the body's origin.
    b2MassData ForMass(float mass) const;

private:
    void Add(float area, Vec2 center, float inertiaAboutCenter);
    Vec2 scale_;
    float area_ = 0.0f;
    Vec2 moment_{};         // sum of area times centre
    float inertia_ = 0.0f;  // about the body's origin, unit density
};

}  // namespace physics_detail
}  // namespace eng
