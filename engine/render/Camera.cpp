/*
 * Converts points between world units, the 0..1 viewport, canvas pixels and window pixels. The two
 * Vec2 viewport conversions apply the camera's position and size, and the other methods go through
 * them, adding only a canvas scale or a picture rectangle.
 */
#include "engine/render/Camera.h"

namespace eng {

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    // With the camera at (0, 0) and height 10, viewport (1, 1) gives (2.8125, 5), the top-right
    // corner.
    return Vec2{position.x + (viewport.x - 0.5f) * Width(),
                position.y + (viewport.y - 0.5f) * height};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    // Divides by the view's size, so height must not be zero.
    return Vec2{(world.x - position.x) / Width() + 0.5f, (world.y - position.y) / height + 0.5f};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec2 p = ViewportToWorldPoint(Vec2{viewport.x, viewport.y});
    return Vec3{p.x, p.y, 0.0f};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec2 p = WorldToViewportPoint(Vec2{world.x, world.y});
    return Vec3{p.x, p.y, 0.0f};
}

Vec2 Camera::WorldToCanvas(Vec2 world) const {
    return Letterbox::ViewportToCanvas(WorldToViewportPoint(world));
}

Vec2 Camera::CanvasToWorld(Vec2 canvasPixel) const {
    return ViewportToWorldPoint(Letterbox::CanvasToViewport(canvasPixel));
}

Vec2 Camera::WorldToScreen(Vec2 world, const PixelRect& picture) const {
    const Vec2 v = WorldToViewportPoint(world);
    // Window y grows downwards, so v.y = 1 lands on picture.y, the top edge.
    return Vec2{picture.x + v.x * picture.w, picture.y + (1.0f - v.y) * picture.h};
}

Vec2 Camera::ScreenToWorld(Vec2 windowPixel, const PixelRect& picture) const {
    const Vec2 v{(windowPixel.x - picture.x) / picture.w,
                 1.0f - (windowPixel.y - picture.y) / picture.h};
    return ViewportToWorldPoint(v);
}

}  // namespace eng
