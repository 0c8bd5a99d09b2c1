#pragma once

// A rectangle collider; size is the full width and height in the object's own units.

#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D;
template <>
inline constexpr ComponentKind kKindOf<BoxCollider2D> = ComponentKind::BoxCollider2D;

class BoxCollider2D final : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    void BuildShapes(ShapeSink& sink) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace eng
