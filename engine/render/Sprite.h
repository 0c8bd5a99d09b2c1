#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

// A picture to draw in the world: a region of a texture, the pivot the object's position sits on
// (0..1 across the region from its bottom-left corner) and how many texture pixels make one
// world unit.
struct Sprite {
    std::string name;
    Texture texture;
    TextureRegion region;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    bool Valid() const { return texture.Valid(); }
    int PixelWidth() const { return region.Empty() ? texture.width : region.w; }
    int PixelHeight() const { return region.Empty() ? texture.height : region.h; }
    // Size in world units at scale 1.
    Vec2 WorldSize() const {
        return Vec2{static_cast<float>(PixelWidth()) / pixelsPerUnit,
                    static_cast<float>(PixelHeight()) / pixelsPerUnit};
    }
};

}  // namespace eng
