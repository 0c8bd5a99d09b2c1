#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace eng {

// Maps a layer's coordinates (world units or canvas pixels, y up) to window pixels (y down).
struct ScreenMapping {
    float originX = 0.0f;
    float originY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    Vec2 Map(Vec2 p) const { return Vec2{originX + p.x * scaleX, originY - p.y * scaleY}; }
};

ScreenMapping MappingFor(DrawLayer layer, const Camera& camera, const PixelRect& picture);

// A command's four corners in window pixels with their texture coordinates (0..1, v down),
// in the order bottom-left, bottom-right, top-right, top-left of the unturned quad.
struct ScreenQuad {
    Vec2 corner[4];
    Vec2 uv[4];
};

void BuildScreenQuad(const DrawCommand& command, const ScreenMapping& mapping, ScreenQuad& out);

}  // namespace eng
