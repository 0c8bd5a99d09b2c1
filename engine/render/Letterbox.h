#pragma once

#include "engine/core/Math.h"

namespace eng {

// A rectangle in window pixels: origin at the top-left corner, y grows downwards.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// Fits the game's 9:16 picture into a window of any shape: the picture is as large as the
// window allows and centred, with bars on the long side. Converts between three spaces:
//   window pixels  - origin top-left, y down (what the window system reports)
//   canvas pixels  - the 1080 x 1920 reference canvas, origin bottom-left, y up
//   viewport       - 0..1 across the picture, origin bottom-left, y up
// Every conversion also works outside the picture (negative or beyond the far edge).
class Letterbox {
public:
    static constexpr float kCanvasWidth = 1080.0f;
    static constexpr float kCanvasHeight = 1920.0f;

    Letterbox() : Letterbox(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)) {}
    Letterbox(int windowWidth, int windowHeight);

    int WindowWidth() const { return windowWidth_; }
    int WindowHeight() const { return windowHeight_; }

    // The picture inside the window, whole pixels.
    const PixelRect& Viewport() const { return viewport_; }
    // Window pixels per canvas pixel.
    float Scale() const { return viewport_.h / kCanvasHeight; }

    Vec2 WindowToCanvas(Vec2 windowPixel) const;
    Vec2 CanvasToWindow(Vec2 canvasPixel) const;
    Vec2 WindowToViewport(Vec2 windowPixel) const;
    Vec2 ViewportToWindow(Vec2 viewport) const;

    static Vec2 CanvasToViewport(Vec2 canvasPixel);
    static Vec2 ViewportToCanvas(Vec2 viewport);

    // True when the window pixel shows the picture rather than a bar.
    bool IsOnPicture(Vec2 windowPixel) const { return viewport_.Contains(windowPixel); }

private:
    int windowWidth_ = 1;
    int windowHeight_ = 1;
    PixelRect viewport_;
};

}  // namespace eng
