#pragma once

// Small shared types of the UI widgets.

#include "engine/core/Math.h"

namespace eng {

// Where content sits inside a rectangle: a column (left, centre, right) and a row (top,
// middle, bottom).
enum class Alignment : unsigned char {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1 across the rectangle for the column, from the bottom for the row.
Vec2 AlignmentFactors(Alignment alignment);

// An axis-aligned rectangle in canvas pixels (or a widget's local pixels).
struct UiBox {
    Vec2 min;
    Vec2 max;

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace eng
