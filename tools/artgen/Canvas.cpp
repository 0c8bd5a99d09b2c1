/*
 * Paints shapes given as signed distances onto a grid of float RGBA pixels. Colours are stored
 * multiplied by their alpha, so cutting, masking and compositing can scale all four channels
 * alike. pixel() and setPixel() convert to and from plain colour, and map() and rgba8() go through
 * them. Shapes and paints are sampled at pixel centres, and a new canvas starts fully transparent.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace rimblade::artgen {

namespace {

struct PixelSpan {
    int x0, y0, x1, y1;
};

// The upper ends are exclusive: x from 2.3 to 5.2 gives pixels 2 to 6. Bounds that lie off the
// canvas give an empty span, so the loops over it do not run.
PixelSpan clip(const Bounds& b, int width, int height) {
    return {std::max(0, static_cast<int>(std::floor(b.x0))),
            std::max(0, static_cast<int>(std::floor(b.y0))),
            std::min(width, static_cast<int>(std::ceil(b.x1)) + 1),
            std::min(height, static_cast<int>(std::ceil(b.y1)) + 1)};
}

Vec2 centreOf(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Projects the point onto the line from a to b and clamps the result, so each end colour continues
// beyond its end. The two points must differ, as their squared distance is the divisor.
Paint Paint::linear(Vec2 a, Color ca, Vec2 b, Color cb) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    return Paint{[=](Vec2 p) {
        const Vec2 ap = p - a;
        const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f);
        return mix(ca, cb, t);
    }};
}

Paint Paint::radial(Vec2 centre, float radius, Color inner, Color outer) {
    return Paint{[=](Vec2 p) {
        const float t = std::clamp(std::hypot(p.x - centre.x, p.y - centre.y) / radius, 0.0f, 1.0f);
        return mix(inner, outer, t);
    }};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), data_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

// Puts a plain colour over the stored one, multiplying it by its alpha on the way in. Half-covered
// white over opaque black gives 0.5 in each colour channel and an alpha of 1.
void Canvas::blend(int x, int y, const Color& c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) {
        return;
    }
    float* px = at(x, y);
    const float keep = 1.0f - a;
    px[0] = c.r * a + px[0] * keep;
    px[1] = c.g * a + px[1] * keep;
    px[2] = c.b * a + px[2] * keep;
    px[3] = a + px[3] * keep;
}

void Canvas::fill(const Shape& shape, const Paint& paint, float softness, float opacity) {
    const PixelSpan span = clip(shape.bounds().grown(softness), width_, height_);
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            const Vec2 p = centreOf(x, y);
            // The edge fades over a width of softness centred on the outline: with 6, coverage is
            // 1 at 3 px inside, 0.5 on the outline and 0 at 3 px outside. Softness must be above
            // zero.
            const float coverage = std::clamp(0.5f - shape.distance(p) / softness, 0.0f, 1.0f);
            if (coverage > 0.0f) {
                blend(x, y, paint.at(p), coverage * opacity);
            }
        }
    }
}

// Blends instead of overwriting, so a translucent paint keeps what is below it.
void Canvas::fillAll(const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            blend(x, y, paint.at(centreOf(x, y)), 1.0f);
        }
    }
}

void Canvas::cut(const Shape& shape) {
    const PixelSpan span = clip(shape.bounds(), width_, height_);
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            const float coverage = std::clamp(0.5f - shape.distance(centreOf(x, y)), 0.0f, 1.0f);
            float* px = at(x, y);
            for (int i = 0; i < 4; ++i) {
                // Alpha shrinks together with the colours; scaling alpha alone would break the
                // premultiplied form and brighten the edge.
                px[i] *= 1.0f - coverage;
            }
        }
    }
}

void Canvas::draw(const Canvas& other, int dx, int dy) {
    for (int y = 0; y < other.height_; ++y) {
        for (int x = 0; x < other.width_; ++x) {
            const int tx = x + dx;
            const int ty = y + dy;
            // The offsets may be negative; whatever falls outside this canvas is dropped.
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) {
                continue;
            }
            const float* src = other.at(x, y);
            float* dst = at(tx, ty);
            const float keep = 1.0f - src[3];
            for (int i = 0; i < 4; ++i) {
                // The source is already multiplied by its alpha, so it is added as it is.
                dst[i] = src[i] + dst[i] * keep;
            }
        }
    }
}

Color Canvas::pixel(int x, int y) const {
    const float* px = at(x, y);
    // Avoids dividing by a zero alpha.
    if (px[3] <= 0.0f) {
        return kClear;
    }
    return {px[0] / px[3], px[1] / px[3], px[2] / px[3], px[3]};
}

// Replaces the pixel without blending. Only alpha is clamped; colour channels may stay above 1
// until toByte limits them.
void Canvas::setPixel(int x, int y, const Color& c) {
    float* px = at(x, y);
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    px[0] = c.r * a;
    px[1] = c.g * a;
    px[2] = c.b * a;
    px[3] = a;
}

// The function gets plain colour and is also called for transparent pixels, which arrive as
// kClear.
void Canvas::map(const std::function<Color(const Color&, Vec2)>& f) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            setPixel(x, y, f(pixel(x, y), centreOf(x, y)));
        }
    }
}

// A coverage of 1 keeps a pixel and 0 clears it.
void Canvas::mask(const std::function<float(Vec2)>& coverage) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float k = std::clamp(coverage(centreOf(x, y)), 0.0f, 1.0f);
            float* px = at(x, y);
            for (int i = 0; i < 4; ++i) {
                px[i] *= k;
            }
        }
    }
}

// The rectangle may reach beyond the canvas; the parts outside stay transparent.
Canvas Canvas::cropped(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int sx = x + i;
            const int sy = y + j;
            if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) {
                continue;
            }
            std::copy_n(at(sx, sy), 4, out.at(i, j));
        }
    }
    return out;
}

Canvas Canvas::flippedY() const {
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        // Copies a whole row at once, which relies on the pixels of a row being contiguous.
        std::copy_n(at(0, y), static_cast<std::size_t>(width_) * 4, out.at(0, height_ - 1 - y));
    }
    return out;
}

std::vector<std::uint8_t> Canvas::rgba8() const {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color c = pixel(x, y);
            std::uint8_t* out = &bytes[(static_cast<std::size_t>(y) * width_ + x) * 4];
            const std::uint8_t alpha = toByte(c.a);
            // An alpha that rounds to 0, such as 0.001, also zeroes the colour, so invisible
            // pixels have identical bytes.
            out[0] = alpha == 0 ? 0 : toByte(c.r);
            out[1] = alpha == 0 ? 0 : toByte(c.g);
            out[2] = alpha == 0 ? 0 : toByte(c.b);
            out[3] = alpha;
        }
    }
    return bytes;
}

}  // namespace rimblade::artgen
