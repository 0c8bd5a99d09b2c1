/*
 * Describes one disc to the sink; setting the radius it already has marks nothing as changed.
 */
#include "engine/physics/CircleCollider2D.h"

namespace eng {

void CircleCollider2D::SetRadius(float radius) {
    if (radius != radius_) {
        radius_ = radius;
        MarkShapeChanged();
    }
}

void CircleCollider2D::BuildShapes(ShapeSink& sink) const {
    sink.AddCircle(offset(), radius_);
}

}  // namespace eng
