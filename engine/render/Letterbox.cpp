#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Integer picture rectangle so the bars and the picture edges fall on whole pixels.
PixelRect FitPicture(int width, int height) {
    const long w = width;
    const long h = height;
    long pictureW = w;
    long pictureH = h;
    if (w * 16 > h * 9) {
        pictureW = std::max(1L, std::lround(static_cast<double>(h) * 9.0 / 16.0));
    } else {
        pictureH = std::max(1L, std::lround(static_cast<double>(w) * 16.0 / 9.0));
    }
    // Whole pixels: the picture starts on a pixel boundary.
    return PixelRect{static_cast<float>((w - pictureW) / 2),  // NOLINT(bugprone-integer-division)
                     static_cast<float>((h - pictureH) / 2),  // NOLINT(bugprone-integer-division)
                     static_cast<float>(pictureW), static_cast<float>(pictureH)};
}

}  // namespace

Letterbox::Letterbox(int windowWidth, int windowHeight)
    // A minimised window reports 0 x 0; keep a 1-pixel picture so conversions stay finite.
    : windowWidth_(std::max(1, windowWidth)),
      windowHeight_(std::max(1, windowHeight)),
      viewport_(FitPicture(windowWidth_, windowHeight_)) {}

Vec2 Letterbox::WindowToViewport(Vec2 windowPixel) const {
    return Vec2{(windowPixel.x - viewport_.x) / viewport_.w,
                1.0f - (windowPixel.y - viewport_.y) / viewport_.h};
}

Vec2 Letterbox::ViewportToWindow(Vec2 viewport) const {
    return Vec2{viewport_.x + viewport.x * viewport_.w,
                viewport_.y + (1.0f - viewport.y) * viewport_.h};
}

Vec2 Letterbox::WindowToCanvas(Vec2 windowPixel) const {
    return ViewportToCanvas(WindowToViewport(windowPixel));
}

Vec2 Letterbox::CanvasToWindow(Vec2 canvasPixel) const {
    return ViewportToWindow(CanvasToViewport(canvasPixel));
}

Vec2 Letterbox::CanvasToViewport(Vec2 canvasPixel) {
    return Vec2{canvasPixel.x / kCanvasWidth, canvasPixel.y / kCanvasHeight};
}

Vec2 Letterbox::ViewportToCanvas(Vec2 viewport) {
    return Vec2{viewport.x * kCanvasWidth, viewport.y * kCanvasHeight};
}

}  // namespace eng
