#pragma once

#include <functional>
#include <vector>

namespace rimblade::artgen {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}

// Axis-aligned box in pixels, [x0, x1) x [y0, y1).
struct Bounds {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    Bounds grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    Bounds united(const Bounds& o) const;
    Bounds intersected(const Bounds& o) const;
};

// A 2D shape given by its signed distance in pixels (negative inside), in image coordinates
// (x to the right, y down). Filling one with a one-pixel ramp at the zero crossing gives clean
// anti-aliased edges for any shape, and the boolean combinations stay exact enough for that.
class Shape {
public:
    using Distance = std::function<float(Vec2)>;

    Shape(Distance distance, Bounds bounds) : distance_(std::move(distance)), bounds_(bounds) {}

    float distance(Vec2 p) const { return distance_(p); }
    const Bounds& bounds() const { return bounds_; }

    static Shape circle(Vec2 centre, float radius);
    static Shape ellipse(Vec2 centre, float rx, float ry);
    // Rounded rectangle of the given half size, turned by `angle` radians about its centre.
    static Shape box(Vec2 centre, Vec2 half, float cornerRadius = 0.0f, float angle = 0.0f);
    // Closed polygon; either winding.
    static Shape polygon(std::vector<Vec2> points);
    // A stroke of the given width along a segment, with round ends.
    static Shape line(Vec2 a, Vec2 b, float width);
    // A stroke of the given width along a circular arc from angle a0 to a1 (radians, measured
    // clockwise on screen from +x because y points down), with round ends.
    static Shape arc(Vec2 centre, float radius, float a0, float a1, float width);
    // The annulus between two radii.
    static Shape ring(Vec2 centre, float inner, float outer);
    // Regular star with `points` tips, first tip straight up.
    static Shape star(Vec2 centre, int points, float outer, float inner);

    Shape operator|(const Shape& o) const;  // union
    Shape operator&(const Shape& o) const;  // intersection
    Shape operator-(const Shape& o) const;  // difference
    // Grows (positive) or shrinks (negative) the shape by `by` pixels.
    Shape offset(float by) const;
    // The band of width `width` centred on the outline.
    Shape outline(float width) const;
    Shape moved(Vec2 by) const;
    // Turned by `angle` radians about `pivot`.
    Shape rotated(float angle, Vec2 pivot) const;
    // Mirrored top to bottom about the horizontal line y = axisY.
    Shape flippedY(float axisY) const;

private:
    Distance distance_;
    Bounds bounds_;
};

}  // namespace rimblade::artgen
