#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/artgen/Color.h"
#include "tools/artgen/Shape.h"

namespace rimblade::artgen {

// What a shape is filled with: a colour that may depend on the pixel's position.
class Paint {
public:
    using Fn = std::function<Color(Vec2)>;

    Paint(Color solid) : fn_([solid](Vec2) { return solid; }) {}  // NOLINT: implicit on purpose
    Paint(Fn fn) : fn_(std::move(fn)) {}                          // NOLINT

    Color at(Vec2 p) const { return fn_(p); }

    // From colour `ca` at point `a` to `cb` at point `b`, flat beyond both ends.
    static Paint linear(Vec2 a, Color ca, Vec2 b, Color cb);
    // From `inner` at the centre to `outer` at `radius` and beyond.
    static Paint radial(Vec2 centre, float radius, Color inner, Color outer);

private:
    Fn fn_;
};

// An RGBA picture in floats (premultiplied inside) with anti-aliased drawing primitives.
// Pixel (x, y) covers [x, x + 1) x [y, y + 1); shapes are sampled at pixel centres.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Draws `paint` over the picture where `shape` is; `softness` widens the edge ramp (in
    // pixels) for glows and shadows, `opacity` scales the whole fill.
    void fill(const Shape& shape, const Paint& paint, float softness = 1.0f, float opacity = 1.0f);
    void fillAll(const Paint& paint);
    // Removes the picture where `shape` is (a hole through every layer drawn so far).
    void cut(const Shape& shape);
    // Draws another canvas over this one with its top-left corner at (dx, dy).
    void draw(const Canvas& other, int dx, int dy);

    // Straight colour of one pixel.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, const Color& straight);
    // Rewrites every pixel: f(straight colour, pixel centre) -> straight colour.
    void map(const std::function<Color(const Color&, Vec2)>& f);
    // Scales every pixel's alpha by mask(pixel centre) in 0..1.
    void mask(const std::function<float(Vec2)>& coverage);

    Canvas cropped(int x, int y, int w, int h) const;
    Canvas flippedY() const;

    // Straight-alpha RGBA bytes, row by row from the top.
    std::vector<std::uint8_t> rgba8() const;

private:
    float* at(int x, int y) { return &data_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
    const float* at(int x, int y) const {
        return &data_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    }
    void blend(int x, int y, const Color& straight, float coverage);

    int width_;
    int height_;
    std::vector<float> data_;
};

}  // namespace rimblade::artgen
