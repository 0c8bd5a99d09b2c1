/*
 * Keeps a list of points and describes it as joined segments.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <utility>

namespace eng {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeChanged();
}

void EdgeCollider2D::BuildShapes(ShapeSink& sink) const {
    // Three points give two edges; fewer than two give none.
    for (std::size_t i = 1; i < points_.size(); ++i) {
        sink.AddEdge(points_[i - 1] + offset(), points_[i] + offset());
    }
}

}  // namespace eng
