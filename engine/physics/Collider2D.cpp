/*
 * Ties a collider to the physics world through its link, which holds the world and the body
 * record. Awake attaches it, and OnDestroy or the destructor detaches it. Changes in between only
 * set flags and mark the record stale.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/BodyRecord.h"
#include "engine/physics/detail/PhysicsLink.h"

namespace eng {

Collider2D::Collider2D() : link_(std::make_unique<physics_detail::PhysicsLink>()) {
    MarkKind(kKindOf<Collider2D>);
}

// The copy gets its own empty link; sharing one would let either collider detach the other's body.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      offset_(other.offset_),
      link_(std::make_unique<physics_detail::PhysicsLink>()) {}

Collider2D::~Collider2D() {
    // Objects freed without OnDestroy (an engine torn down) still leave the world clean.
    if (link_->world != nullptr) {
        link_->world->Detach(*this);
    }
}

void Collider2D::Awake() {
    // Without a physics world the link stays empty, and the later detach checks skip it.
    if (PhysicsWorld* world = PhysicsWorld::Of(engine())) {
        world->Attach(*this);
    }
}

void Collider2D::OnDestroy() {
    if (link_->world != nullptr) {
        link_->world->Detach(*this);
    }
}

void Collider2D::OnEnable() {
    physics_detail::MarkStale(link_->record);
}

void Collider2D::OnDisable() {
    physics_detail::MarkStale(link_->record);
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        MarkShapeChanged();
    }
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset != offset_) {
        offset_ = offset;
        MarkShapeChanged();
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().GetComponent<Rigidbody2D>();
}

void Collider2D::MarkShapeChanged() {
    // Switching on or off leaves this flag alone, since the geometry stays the same.
    link_->shapeChanged = true;
    physics_detail::MarkStale(link_->record);
}

}  // namespace eng
