/*
 * Describes flat shapes by signed distance: a function that is negative inside, zero on the edge
 * and positive outside, paired with a bounding rectangle. Factories make the basic shapes;
 * operators and transforms wrap copies of their operands in a new function, so asking a composite
 * for a distance runs down through its parts. The bounds are worked out alongside, when the shape
 * is built.
 */
#include "tools/artgen/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rimblade::artgen {

namespace {

float length(Vec2 v) {
    return std::hypot(v.x, v.y);
}
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// A positive angle turns +x towards +y, which looks clockwise in a picture whose y grows
// downwards.
Vec2 rotate(Vec2 p, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The list must not be empty, since the box starts from its first point.
Bounds around(const std::vector<Vec2>& points, float pad) {
    Bounds b{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Vec2& p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b.grown(pad);
}

// Bounds of an arc from points along it: tight enough that a short glint does not visit the
// whole circle.
Bounds arcBounds(Vec2 centre, float radius, float a0, float a1) {
    std::vector<Vec2> points;
    constexpr int kSteps = 32;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / kSteps;
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    // Samples can miss the arc's outermost point. For a full circle the gap is about 0.5% of the
    // radius, which the 1% covers.
    return around(points, radius * 0.01f + 1.0f);
}

}  // namespace

Bounds Bounds::united(const Bounds& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// Rectangles that do not overlap give an inverted result, with x0 > x1 or y0 > y1.
Bounds Bounds::intersected(const Bounds& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Shape Shape::circle(Vec2 centre, float radius) {
    return {
        [=](Vec2 p) { return length(p - centre) - radius; },
        Bounds{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}.grown(
            1.0f)};
}

Shape Shape::ellipse(Vec2 centre, float rx, float ry) {
    // The distance is exact on the edge but only approximate elsewhere. With radii 16 and 8, a
    // point 2 pixels beyond the long end measures (18 / 16 - 1) * 8 = 1.
    const float scale = std::min(rx, ry);
    return {[=](Vec2 p) {
                const Vec2 q = p - centre;
                return (std::hypot(q.x / rx, q.y / ry) - 1.0f) * scale;
            },
            Bounds{centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry}.grown(1.0f)};
}

Shape Shape::box(Vec2 centre, Vec2 half, float cornerRadius, float angle) {
    const float reach = std::hypot(half.x, half.y);
    // A turned box gets a square reaching half the diagonal each way, which holds it at any angle;
    // half sizes 3 and 4 reach 5.
    const Bounds bounds =
        angle == 0.0f
            ? Bounds{centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y}
            : Bounds{centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach};
    return {[=](Vec2 p) {
                // Turning the point back by the angle lets the rest treat the box as upright.
                const Vec2 local = rotate(p - centre, -angle);
                // Measures against a box shrunk by the corner radius, which is subtracted again at
                // the end to round the corners. The radius should not exceed the smaller half
                // size.
                const float qx = std::abs(local.x) - half.x + cornerRadius;
                const float qy = std::abs(local.y) - half.y + cornerRadius;
                const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                // Inside, the first term is zero and the second gives the depth: half sizes 10 and
                // 10, no rounding, point (4, 0) give -6.
                return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
            },
            bounds.grown(1.0f)};
}

Shape Shape::polygon(std::vector<Vec2> points) {
    // Must come before the lambda, which moves the points away.
    const Bounds bounds = around(points, 1.0f);
    return {[pts = std::move(points)](Vec2 p) {
                // Squared distances are compared, so one square root at the end is enough.
                float best = dot(p - pts[0], p - pts[0]);
                float sign = 1.0f;
                const std::size_t n = pts.size();
                // j trails i by one and starts at the last corner, which closes the outline.
                for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    const Vec2 e = pts[j] - pts[i];
                    const Vec2 w = p - pts[i];
                    // Clamping keeps the nearest point on the edge itself. Neighbouring corners
                    // must differ, or this divides zero by zero.
                    const float t = std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
                    const Vec2 b = w - e * t;
                    best = std::min(best, dot(b, b));
                    const bool up = p.y >= pts[i].y;
                    const bool down = p.y < pts[j].y;
                    const bool left = e.x * w.y > e.y * w.x;
                    // The sign flips for each edge crossed by a horizontal ray from p, so an odd
                    // count means inside, whichever way the corners run. Using >= at one end and <
                    // at the other counts a shared corner once.
                    if ((up && down && left) || (!up && !down && !left)) {
                        sign = -sign;
                    }
                }
                return sign * std::sqrt(best);
            },
            bounds};
}

Shape Shape::line(Vec2 a, Vec2 b, float width) {
    const float r = width * 0.5f;
    return {[=](Vec2 p) {
                const Vec2 ab = b - a;
                // Clamping to the end points gives the line round caps. The ends must differ, or
                // this is 0 / 0.
                const float t = std::clamp(dot(p - a, ab) / dot(ab, ab), 0.0f, 1.0f);
                return length(p - (a + ab * t)) - r;
            },
            around({a, b}, r + 1.0f)};
}

Shape Shape::arc(Vec2 centre, float radius, float a0, float a1, float width) {
    const float r = width * 0.5f;
    const float span = a1 - a0;
    const Vec2 start = centre + Vec2{std::cos(a0), std::sin(a0)} * radius;
    const Vec2 end = centre + Vec2{std::cos(a1), std::sin(a1)} * radius;
    return {[=](Vec2 p) {
                const Vec2 q = p - centre;
                float angle = std::atan2(q.y, q.x) - a0;
                const float turn = 2.0f * std::numbers::pi_v<float>;
                // Wraps the angle past a0 into one turn, so arcs may cross the jump of atan2 at
                // pi. From 3 to 4, a point at -2.5 gives -5.5, then 0.78, within the span of 1. a1
                // must not be below a0.
                angle = angle - turn * std::floor(angle / turn);
                if (angle <= span) {
                    return std::abs(length(q) - radius) - r;
                }
                // Past either end the nearer end point counts, which rounds the caps.
                return std::min(length(p - start), length(p - end)) - r;
            },
            arcBounds(centre, radius, a0, a1).grown(r + 1.0f)};
}

// A band around the middle circle: radii 8 and 12 give 10 and 2, so a point at 11 measures -1.
Shape Shape::ring(Vec2 centre, float inner, float outer) {
    const float mid = (inner + outer) * 0.5f;
    const float half = (outer - inner) * 0.5f;
    return {
        [=](Vec2 p) { return std::abs(length(p - centre) - mid) - half; },
        Bounds{centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer}.grown(1.0f)};
}

Shape Shape::star(Vec2 centre, int points, float outer, float inner) {
    std::vector<Vec2> corners;
    const float step = std::numbers::pi_v<float> / static_cast<float>(points);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the two radii, starting with a tip straight up; five points
        // give ten corners 36 degrees apart.
        const float angle = -std::numbers::pi_v<float> / 2.0f + step * static_cast<float>(i);
        const float radius = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
    return polygon(std::move(corners));
}

Shape Shape::operator|(const Shape& o) const {
    return {[a = *this, b = o](Vec2 p) { return std::min(a.distance(p), b.distance(p)); },
            bounds_.united(o.bounds_)};
}

Shape Shape::operator&(const Shape& o) const {
    return {[a = *this, b = o](Vec2 p) { return std::max(a.distance(p), b.distance(p)); },
            bounds_.intersected(o.bounds_)};
}

// Negating b's distance turns it inside out, so this keeps what is in a but not in b. Cutting
// cannot enlarge a, so its bounds still hold.
Shape Shape::operator-(const Shape& o) const {
    return {[a = *this, b = o](Vec2 p) { return std::max(a.distance(p), -b.distance(p)); },
            bounds_};
}

// Positive values grow the shape and negative ones shrink it; when shrinking, the old bounds stay,
// merely looser.
Shape Shape::offset(float by) const {
    return {[a = *this, by](Vec2 p) { return a.distance(p) - by; },
            bounds_.grown(std::max(by, 0.0f))};
}

// The band straddles the edge, half inside and half outside, so the bounds grow by only half the
// width.
Shape Shape::outline(float width) const {
    const float half = width * 0.5f;
    return {[a = *this, half](Vec2 p) { return std::abs(a.distance(p)) - half; },
            bounds_.grown(half)};
}

// The query point moves the opposite way, while the bounds move with the shape.
Shape Shape::moved(Vec2 by) const {
    return {[a = *this, by](Vec2 p) { return a.distance(p - by); },
            Bounds{bounds_.x0 + by.x, bounds_.y0 + by.y, bounds_.x1 + by.x, bounds_.y1 + by.y}};
}

Shape Shape::rotated(float angle, Vec2 pivot) const {
    std::vector<Vec2> corners{{bounds_.x0, bounds_.y0},
                              {bounds_.x1, bounds_.y0},
                              {bounds_.x1, bounds_.y1},
                              {bounds_.x0, bounds_.y1}};
    // The box around the turned corners is upright again, so repeated rotations loosen the bounds
    // but leave the shape exact.
    for (Vec2& c : corners) {
        c = pivot + rotate(c - pivot, angle);
    }
    return {
        [a = *this, angle, pivot](Vec2 p) { return a.distance(pivot + rotate(p - pivot, -angle)); },
        around(corners, 1.0f)};
}

// Mirroring swaps top and bottom, so the new y0 comes from the old y1: about axis 50, bounds 20 to
// 40 become 60 to 80.
Shape Shape::flippedY(float axisY) const {
    return {[a = *this, axisY](Vec2 p) {
                return a.distance({p.x, 2.0f * axisY - p.y});
            },
            Bounds{bounds_.x0, 2.0f * axisY - bounds_.y1, bounds_.x1, 2.0f * axisY - bounds_.y0}};
}

}  // namespace rimblade::artgen
