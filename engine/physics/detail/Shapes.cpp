/*
 * Turns the box, circle and edge descriptions that colliders hand to a ShapeSink into Box2D data,
 * once as fixtures on a body and once as mass data. Both sinks apply the object's scale to the
 * shapes, since Box2D bodies have none. Fixtures carry no density, so a body's centre and inertia
 * come from the mass sink's running sums, which are turned into mass data after the shapes have
 * been added.
 */
#include "engine/physics/detail/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/Collider2D.h"

namespace eng::physics_detail {

namespace {

// Edges have no area; they weigh as a strip of this width, so an obstacle made of edges still
// has an inertia and spins when it flies off.
constexpr float kEdgeWidth = 0.1f;
// A body without shapes spins like a disc of this radius.
constexpr float kBareBodyRadius = 0.25f;
// Shapes smaller than this are left out: Box2D cannot build them reliably.
constexpr float kSmallest = 0.5f * b2_linearSlop;

Vec2 Scaled(Vec2 v, Vec2 scale) {
    return {v.x * scale.x, v.y * scale.y};
}
float LargerAxis(Vec2 scale) {
    return std::max(std::fabs(scale.x), std::fabs(scale.y));
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

FixtureSink::FixtureSink(b2Body& body, Collider2D& collider, Vec2 scale, bool sensor)
    : body_(body), collider_(collider), scale_(scale), sensor_(sensor) {}

// CreateFixture clones the shape, so the callers may pass one from their stack. The collider's
// address stored here is what the trigger pass casts back, so a collider must outlive its
// fixtures.
void FixtureSink::Add(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 0.0f;  // the mass is set by the rigidbody, never from the area
    def.friction = 0.4f;
    def.isSensor = sensor_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider_);
    body_.CreateFixture(&def);
    ++added_;
}

// A negative scale mirrors the centre but not the size: centre (1, 0), size (1, 1) and scale (-2,
// 1) give half sides 1 and 0.5 around (-2, 0).
void FixtureSink::AddBox(Vec2 center, Vec2 size) {
    const float hx = 0.5f * std::fabs(size.x * scale_.x);
    const float hy = 0.5f * std::fabs(size.y * scale_.y);
    const Vec2 c = Scaled(center, scale_);
    // Written as a negated >= so that NaN, which fails every comparison, is left out too.
    if (!(hx >= kSmallest && hy >= kSmallest) || !std::isfinite(hx) || !std::isfinite(hy) ||
        !Finite(c)) {
        return;
    }
    b2PolygonShape box;
    box.SetAsBox(hx, hy, b2Vec2(c.x, c.y), 0.0f);
    Add(box);
}

void FixtureSink::AddCircle(Vec2 center, float radius) {
    // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 at scale
    // (2, -3) becomes 1.5.
    const float r = std::fabs(radius) * LargerAxis(scale_);
    const Vec2 c = Scaled(center, scale_);
    if (!(r >= kSmallest) || !std::isfinite(r) || !Finite(c)) {
        return;
    }
    b2CircleShape circle;
    circle.m_radius = r;
    circle.m_p.Set(c.x, c.y);
    Add(circle);
}

void FixtureSink::AddEdge(Vec2 a, Vec2 b) {
    const Vec2 sa = Scaled(a, scale_);
    const Vec2 sb = Scaled(b, scale_);
    if (!Finite(sa) || !Finite(sb) || !((sb - sa).Length() >= kSmallest)) {
        return;
    }
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(sa.x, sa.y), b2Vec2(sb.x, sb.y));
    Add(edge);
}

// Moves the shape's own inertia to the body's origin by the parallel axis theorem. A 2 by 1 box at
// (3, 0) has area 2 and adds 0.83 of its own plus 2 * 9 = 18.
void MassSink::Add(float area, Vec2 center, float inertiaAboutCenter) {
    if (!(area > 0.0f) || !std::isfinite(area) || !Finite(center)) {
        return;
    }
    area_ += area;
    moment_ += center * area;
    inertia_ += inertiaAboutCenter + area * center.Dot(center);
}

void MassSink::AddBox(Vec2 center, Vec2 size) {
    const float w = std::fabs(size.x * scale_.x);
    const float h = std::fabs(size.y * scale_.y);
    const float area = w * h;
    Add(area, Scaled(center, scale_), area * (w * w + h * h) / 12.0f);
}

void MassSink::AddCircle(Vec2 center, float radius) {
    const float r = std::fabs(radius) * LargerAxis(scale_);
    const float area = b2_pi * r * r;
    Add(area, Scaled(center, scale_), 0.5f * area * r * r);
}

void MassSink::AddEdge(Vec2 a, Vec2 b) {
    const Vec2 sa = Scaled(a, scale_);
    const Vec2 sb = Scaled(b, scale_);
    const float length = (sb - sa).Length();
    const float area = length * kEdgeWidth;
    // The inertia is that of a thin rod about its middle; the strip's width counts towards the
    // area alone.
    Add(area, (sa + sb) * 0.5f, area * length * length / 12.0f);
}

b2MassData MassSink::ForMass(float mass) const {
    b2MassData data;
    data.mass = mass;
    if (area_ <= 0.0f) {
        data.center.SetZero();
        data.I = 0.5f * mass * kBareBodyRadius * kBareBodyRadius;
        return data;
    }
    const Vec2 center = moment_ / area_;
    data.center.Set(center.x, center.y);
    // The sums are for unit density, so mass / area_ is the density that gives the wanted mass:
    // mass 4 on area 2 doubles the inertia.
    data.I = inertia_ * (mass / area_);
    return data;
}

}  // namespace eng::physics_detail
