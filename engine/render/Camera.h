#pragma once

#include "engine/core/Math.h"
#include "engine/render/Letterbox.h"

namespace eng {

// The game's orthographic camera: a 9:16 portrait view, 10 world units tall (5.625 wide),
// centred on its position. The view always has this shape; the letterbox fits it into the window.
// Viewport coordinates run 0..1 across the view (x right, y up) and go on outside it, so -0.1
// is a little below the bottom edge.
class Camera {
public:
    static constexpr float kDefaultHeight = 10.0f;
    static constexpr float kAspect = 9.0f / 16.0f;

    Vec2 position{0.0f, 0.0f};
    float height = kDefaultHeight;

    float Width() const { return height * kAspect; }

    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;
    // The z of the argument (a distance from the camera) does not matter for an orthographic view;
    // the result lies in the game's plane, z = 0.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;

    // Canvas reference pixels: 1080 x 1920, origin bottom-left, y up.
    Vec2 WorldToCanvas(Vec2 world) const;
    Vec2 CanvasToWorld(Vec2 canvasPixel) const;
    float CanvasPixelsPerUnit() const { return Letterbox::kCanvasHeight / height; }

    // Window pixels (origin top-left, y down) for a picture drawn into `picture`.
    Vec2 WorldToScreen(Vec2 world, const PixelRect& picture) const;
    Vec2 ScreenToWorld(Vec2 windowPixel, const PixelRect& picture) const;
};

}  // namespace eng
