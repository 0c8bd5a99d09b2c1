/*
 * Turns a draw command into four window-pixel corners with texture coordinates. MappingFor reduces
 * a layer's conversion to an origin and a scale, which BuildScreenQuad then applies to each turned
 * corner.
 */
#include "engine/render/QuadGeometry.h"

#include <cmath>

namespace eng {

ScreenMapping MappingFor(DrawLayer layer, const Camera& camera, const PixelRect& picture) {
    const float perCanvasX = picture.w / Letterbox::kCanvasWidth;
    const float perCanvasY = picture.h / Letterbox::kCanvasHeight;
    if (layer == DrawLayer::UI) {
        // The origin is the picture's bottom edge because Map subtracts y.
        return ScreenMapping{picture.x, picture.y + picture.h, perCanvasX, perCanvasY};
    }
    // World: canvas = (p - camera) * k + canvas centre.
    const float k = camera.CanvasPixelsPerUnit();
    // At camera x 0 and height 10, k is 192 and canvasX0 is 540, so world x 1 falls on canvas x
    // 732.
    const float canvasX0 = Letterbox::kCanvasWidth * 0.5f - camera.position.x * k;
    const float canvasY0 = Letterbox::kCanvasHeight * 0.5f - camera.position.y * k;
    return ScreenMapping{picture.x + canvasX0 * perCanvasX,
                         picture.y + picture.h - canvasY0 * perCanvasY, k * perCanvasX,
                         k * perCanvasY};
}

namespace {

void RegionUvs(const DrawCommand& command, ScreenQuad& out) {
    float u0 = 0.0f;
    float u1 = 1.0f;
    float vTop = 0.0f;
    float vBottom = 1.0f;
    const TextureRegion& r = command.region;
    // An empty region, or a texture without a size, keeps the full 0..1 range; the check also
    // prevents division by zero.
    if (!r.Empty() && command.texture.width > 0 && command.texture.height > 0) {
        const auto w = static_cast<float>(command.texture.width);
        const auto h = static_cast<float>(command.texture.height);
        u0 = static_cast<float>(r.x) / w;
        u1 = static_cast<float>(r.x + r.w) / w;
        vTop = static_cast<float>(r.y) / h;
        vBottom = static_cast<float>(r.y + r.h) / h;
    }
    // Must follow the corner order of `local` in BuildScreenQuad.
    out.uv[0] = Vec2{u0, vBottom};
    out.uv[1] = Vec2{u1, vBottom};
    out.uv[2] = Vec2{u1, vTop};
    out.uv[3] = Vec2{u0, vTop};
}

}  // namespace

void BuildScreenQuad(const DrawCommand& command, const ScreenMapping& mapping, ScreenQuad& out) {
    // Puts the pivot at the local origin. A size of -2 with pivot 0.5 gives x0 = 1 and x1 = -1:
    // the corners swap sides while their texture coordinates stay, which mirrors the picture.
    const float x0 = -command.pivot.x * command.size.x;
    const float y0 = -command.pivot.y * command.size.y;
    const float x1 = x0 + command.size.x;
    const float y1 = y0 + command.size.y;
    const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    float c = 1.0f;
    float s = 0.0f;
    if (command.rotation != 0.0f) {
        const float radians = command.rotation * kDeg2Rad;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    for (int i = 0; i < 4; ++i) {
        // Turned before mapping, while y still points up, so positive angles run counter-clockwise
        // on screen.
        const Vec2 turned{local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c};
        out.corner[i] = mapping.Map(command.position + turned);
    }
    RegionUvs(command, out);
}

}  // namespace eng
