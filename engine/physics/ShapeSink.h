#pragma once

// What a collider is made of, told in the object's own units. Each collider kind describes its
// shapes to a sink; the physics world turns them into fixtures and into the body's inertia.

#include "engine/core/Math.h"

namespace eng {

class ShapeSink {
public:
    // A rectangle of the given full size centred at center.
    virtual void AddBox(Vec2 center, Vec2 size) = 0;
    virtual void AddCircle(Vec2 center, float radius) = 0;
    // One straight segment, solid from both sides.
    virtual void AddEdge(Vec2 a, Vec2 b) = 0;

protected:
    ShapeSink() = default;
    ShapeSink(const ShapeSink&) = default;
    ShapeSink& operator=(const ShapeSink&) = default;
    ~ShapeSink() = default;
};

}  // namespace eng
