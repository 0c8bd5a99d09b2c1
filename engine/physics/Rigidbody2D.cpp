/*
 * Passes settings, velocities and pushes to the object's Box2D body, or keeps them until there is
 * one. The link has no record before Awake attaches the rigidbody or when the engine has no
 * physics world, so methods check for that. Pushes first refresh the body, so they act on its
 * current pose, type and mass. With no moving body, a dynamic rigidbody stores velocities and
 * linear impulses as pending values, which are handed over when its body turns dynamic.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BodyRecord.h"
#include "engine/physics/detail/PhysicsLink.h"

namespace eng {

using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {

// The body, brought up to date with its transform and colliders first; null without a world.
b2Body* LiveBody(const physics_detail::PhysicsLink& link) {
    if (link.record == nullptr) {
        return nullptr;
    }
    physics_detail::Refresh(*link.record);
    return link.record->body;
}

// A body that moves by the simulation right now (its object is active).
b2Body* MovingBody(const physics_detail::PhysicsLink& link) {
    b2Body* body = LiveBody(link);
    return body != nullptr && body->IsEnabled() && body->GetType() == b2_dynamicBody ? body
                                                                                     : nullptr;
}

}  // namespace

Rigidbody2D::Rigidbody2D() : link_(std::make_unique<physics_detail::PhysicsLink>()) {}

// The clone gets an empty link of its own, so destroying it cannot detach the original. Pending
// velocities are not copied.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Cloneable(other),
      bodyType_(other.bodyType_),
      mass_(other.mass_),
      gravityScale_(other.gravityScale_),
      link_(std::make_unique<physics_detail::PhysicsLink>()) {}

// Covers a rigidbody destroyed without OnDestroy. After an earlier Detach or the world's end the
// link is already reset and nothing happens.
Rigidbody2D::~Rigidbody2D() {
    if (link_->world != nullptr) {
        link_->world->Detach(*this);
    }
}

void Rigidbody2D::Awake() {
    if (PhysicsWorld* world = PhysicsWorld::Of(engine())) {
        world->Attach(*this);
    }
}

void Rigidbody2D::OnDestroy() {
    if (link_->world != nullptr) {
        link_->world->Detach(*this);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) {
        return;
    }
    bodyType_ = type;
    if (type != RigidbodyType2D::Dynamic) {
        // Otherwise an old push would come back if the body were made dynamic again later.
        link_->pendingVelocity = {};
        link_->pendingAngularVelocity = 0.0f;
    }
    physics_detail::MarkStale(link_->record);
    LiveBody(*link_);  // switches now, from the transform's pose
}

void Rigidbody2D::SetMass(float mass) {
    // The negated test rejects NaN as well as zero and below.
    if (!(mass > 0.0f) || mass == mass_) {
        return;
    }
    mass_ = mass;
    if (link_->record != nullptr) {
        // Only flagged: the next Refresh rebuilds mass and inertia together from the collider
        // shapes.
        link_->record->massChanged = true;
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (link_->record != nullptr) {
        // Set directly because Refresh skips the gravity scale when no other setting has changed.
        link_->record->body->SetGravityScale(scale);
    }
}

Vec2 Rigidbody2D::velocity() const {
    // Asks the body's actual type, not bodyType_: just after Awake the body can still be static,
    // and the pending value is then the right answer.
    if (link_->record != nullptr && link_->record->body->GetType() == b2_dynamicBody) {
        return FromB2(link_->record->body->GetLinearVelocity());
    }
    return isDynamic() ? link_->pendingVelocity : Vec2{};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (b2Body* body = MovingBody(*link_)) {
        body->SetLinearVelocity(ToB2(velocity));
    } else if (isDynamic()) {
        link_->pendingVelocity = velocity;
    }
}

float Rigidbody2D::angularVelocity() const {
    if (link_->record != nullptr && link_->record->body->GetType() == b2_dynamicBody) {
        return link_->record->body->GetAngularVelocity() * kRad2Deg;
    }
    return isDynamic() ? link_->pendingAngularVelocity : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* body = MovingBody(*link_)) {
        // Box2D spins in radians: 180 degrees per second is stored as about 3.14.
        body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    } else if (isDynamic()) {
        link_->pendingAngularVelocity = degreesPerSecond;
    }
}

float Rigidbody2D::inertia() const {
    const b2Body* body = LiveBody(*link_);
    if (body == nullptr || body->GetType() != b2_dynamicBody) {
        return 0.0f;
    }
    const b2Vec2 c = body->GetLocalCenter();
    // Box2D gives the inertia about the body's origin; the parallel axis theorem moves it to the
    // centre of mass. With inertia 5, mass 2 and the centre at (1, 0), the result is 5 - 2 * 1 =
    // 3.
    return body->GetInertia() - body->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (const b2Body* body = LiveBody(*link_)) {
        return FromB2(body->GetWorldCenter());
    }
    return gameObject().transform().position().xy();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (b2Body* body = MovingBody(*link_)) {
        // Through the centre of mass there is no lever arm, so the push adds no spin.
        AddForceAtPosition(force, FromB2(body->GetWorldCenter()), mode);
    } else if (isDynamic() && mode == ForceMode2D::Impulse) {
        // An impulse of (4, 0) on mass 2 adds (2, 0). A plain force is dropped here, as its effect
        // depends on the length of a step.
        link_->pendingVelocity += force / mass_;
    }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    b2Body* body = MovingBody(*link_);
    if (body == nullptr) {
        if (isDynamic() && mode == ForceMode2D::Impulse) {
            link_->pendingVelocity += force / mass_;  // no inertia known yet: no spin
        }
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    } else {
        // Box2D applies a force over the next step and then clears it, so a steady push needs a
        // call before each step.
        body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = MovingBody(*link_);
    // Even an impulse is dropped here: turning it into spin takes the inertia, which only a body
    // has.
    if (body == nullptr) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        body->ApplyAngularImpulse(torque, true);
    } else {
        body->ApplyTorque(torque, true);
    }
}

}  // namespace eng
