#pragma once

// A disc collider; radius in the object's own units (a non-uniform scale uses its larger axis).

#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D;
template <>
inline constexpr ComponentKind kKindOf<CircleCollider2D> = ComponentKind::CircleCollider2D;

class CircleCollider2D final : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void BuildShapes(ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
