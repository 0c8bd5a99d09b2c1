#pragma once

// An open line of straight segments through its points, solid from both sides.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

class EdgeCollider2D;
template <>
inline constexpr ComponentKind kKindOf<EdgeCollider2D> = ComponentKind::EdgeCollider2D;

class EdgeCollider2D final : public Cloneable<EdgeCollider2D, Collider2D> {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    void BuildShapes(ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace eng
