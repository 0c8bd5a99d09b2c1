#pragma once

// Base of the 2D colliders. A collider gives its object a shape in the physics world: on the
// object's Rigidbody2D when it has one, on a static body of its own otherwise. The enabled flag
// is the component's own (SetEnabled); a disabled collider, or one on an inactive object, is
// not met by rays and starts no trigger contacts. Changes to the trigger flag, the offset and
// the size of a derived kind take effect at the next physics step or query.
//
// The object's world scale applies to the shapes: sizes, offsets and points are in the
// object's own units, as the sprite is.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ShapeSink.h"

namespace eng {

class Rigidbody2D;
namespace physics_detail {
struct PhysicsLink;
struct LinkAccess;
}  // namespace physics_detail

class Collider2D;
template <>
inline constexpr ComponentKind kKindOf<Collider2D> = ComponentKind::Collider2D;

class Collider2D : public Component {
public:
    Collider2D();
    // A copy (a template's clone) has the original's fields and is in no world yet.
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    // A trigger reports contacts (Component::OnTriggerEnter2D) but does not push and is not met
    // by ray casts.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    // The body this collider moves with, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;

    // Describes the shapes in the object's own units, offset included.
    virtual void BuildShapes(ShapeSink& sink) const = 0;

    void Awake() override;
    // Switched on or off: the next physics step or query adds or removes its shapes. A derived
    // kind that overrides these calls them too.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Derived kinds call this when their geometry changes.
    void MarkShapeChanged();

private:
    friend struct physics_detail::LinkAccess;

    bool isTrigger_ = false;
    Vec2 offset_{};
    std::unique_ptr<physics_detail::PhysicsLink> link_;  // the physics world's side
};

}  // namespace eng
