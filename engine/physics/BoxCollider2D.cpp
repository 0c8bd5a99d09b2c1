/*
 * Describes one rectangle to the sink; setting an equal size marks nothing as changed.
 */
#include "engine/physics/BoxCollider2D.h"

namespace eng {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size != size_) {
        size_ = size;
        MarkShapeChanged();
    }
}

void BoxCollider2D::BuildShapes(ShapeSink& sink) const {
    sink.AddBox(offset(), size_);
}

}  // namespace eng
