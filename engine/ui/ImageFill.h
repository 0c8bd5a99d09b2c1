#pragma once

// The part of an image that a fill amount shows, as a few rectangles of the unit square (0..1
// across the image, y up). Straight fills give one rectangle; a radial fill gives its whole
// quarters as rectangles and its partly filled quarter as thin strips along the edge of the
// wedge. With a texture size the edges fall on whole texels, so each rectangle shows exactly
// its part of the picture.

#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class FillMethod : unsigned char { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal fills start Left unless Right; vertical fills start at the
// Bottom unless Top; a radial fill starts from the centre towards the given edge.
enum class FillOrigin : unsigned char { Bottom, Right, Top, Left };

struct FillPiece {
    Vec2 min;
    Vec2 max;
};

struct FillSpec {
    FillMethod method = FillMethod::Radial360;
    FillOrigin origin = FillOrigin::Bottom;
    bool clockwise = true;
    float amount = 1.0f;  // clamped to 0..1
    int texelsX = 0;      // the picture's size in texels; 0 = no snapping
    int texelsY = 0;
};

// Strips used for the partly filled quarter of a radial fill.
inline constexpr int kRadialStrips = 24;

// Appends the pieces (out is not cleared).
void ComputeFillPieces(const FillSpec& spec, std::vector<FillPiece>& out);

}  // namespace eng
