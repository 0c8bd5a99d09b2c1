/*
 * Builds, combines and inverts 3x3 matrices and supplies the scalar helpers around them. Matrices
 * multiply column vectors, so in a product the right-hand factor acts first. The factories start
 * from the identity a default Mat3 holds and overwrite only the entries that differ. FromEuler and
 * ToEuler must agree on one rotation order, and angles become radians only for the trigonometric
 * calls.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace eng {

// Positive angles turn +y towards +z: at 90 degrees (0, 1, 0) becomes (0, 0, 1).
Mat3 Mat3::RotationX(float degrees) {
    const float c = std::cos(degrees * kDeg2Rad);
    const float s = std::sin(degrees * kDeg2Rad);
    Mat3 r;
    r.m[1][1] = c;
    r.m[1][2] = -s;
    r.m[2][1] = s;
    r.m[2][2] = c;
    return r;
}

Mat3 Mat3::RotationY(float degrees) {
    const float c = std::cos(degrees * kDeg2Rad);
    const float s = std::sin(degrees * kDeg2Rad);
    Mat3 r;
    r.m[0][0] = c;
    r.m[0][2] = s;
    r.m[2][0] = -s;
    r.m[2][2] = c;
    return r;
}

Mat3 Mat3::RotationZ(float degrees) {
    const float c = std::cos(degrees * kDeg2Rad);
    const float s = std::sin(degrees * kDeg2Rad);
    Mat3 r;
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    return r;
}

Mat3 Mat3::FromEuler(Vec3 degrees) {
    return RotationY(degrees.y) * RotationX(degrees.x) * RotationZ(degrees.z);
}

Mat3 Mat3::Scale(Vec3 s) {
    Mat3 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Mat3 Mat3::operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        }
    }
    return r;
}

Vec3 Mat3::operator*(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Mat3 Mat3::Transposed() const {
    Mat3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = m[j][i];
        }
    }
    return r;
}

// Divides the transposed cofactors by the determinant. The first row's cofactors serve twice, in
// the determinant and as the result's first column: for Scale(2, 4, 5), co00 is 20, det is 40 and
// r.m[0][0] is 0.5.
Mat3 Mat3::Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float co00 = e * i - f * h;
    const float co01 = f * g - d * i;
    const float co02 = d * h - e * g;
    const float det = a * co00 + b * co01 + c * co02;
    if (std::fabs(det) < 1e-20f) {
        return Mat3{};  // degenerate (a zero scale): nothing sensible to undo
    }
    const float inv = 1.0f / det;
    Mat3 r;
    r.m[0][0] = co00 * inv;
    r.m[0][1] = (c * h - b * i) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = co01 * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = (c * d - a * f) * inv;
    r.m[2][0] = co02 * inv;
    r.m[2][1] = (b * g - a * h) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    return r;
}

Vec3 Mat3::ToEuler() const {
    // For R = Ry * Rx * Rz: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
    // m10 = cos x sin z, m11 = cos x cos z.
    const float sx = Clamp(-m[1][2], -1.0f, 1.0f);
    // asin stays within -90 to 90, so an x beyond that returns as an equivalent triple: (100, 0,
    // 0) comes back as (80, 180, 180).
    const float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // cos x is a factor in all four atan2 arguments; past this limit it is below about 0.014, and
    // as it nears zero rounding would swamp y and z.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[0][2], m[2][2]);
        z = std::atan2(m[1][0], m[1][1]);
    } else {
        // Gimbal lock: only y + z or y - z is defined; put it all in y.
        y = std::atan2(-m[2][0], m[0][0]);
    }
    return {NormalizeAngle(x * kRad2Deg), NormalizeAngle(y * kRad2Deg),
            NormalizeAngle(z * kRad2Deg)};
}

float Clamp(float value, float lo, float hi) {
    return std::min(std::max(value, lo), hi);
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    // t is not clamped: Lerp(10, 20, 1.5) gives 25.
    return a + (b - a) * t;
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float NormalizeAngle(float degrees) {
    // fmod keeps the sign of its input, so -450 leaves -90, which the next step lifts to 270.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    // A tiny negative angle plus 360 can round up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}

float DeltaAngle(float a, float b) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    float d = NormalizeAngle(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

bool Approximately(float a, float b, float epsilon) {
    return std::fabs(a - b) <= epsilon;
}

}  // namespace eng
