#pragma once

// Small value types of the runtime: points, directions, colours and the rotation matrix the
// transforms compose with. Angles are in degrees wherever the game sees them.

#include <cmath>

namespace eng {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue = 0.0f)
        : x(xValue), y(yValue), z(zValue) {}
    constexpr explicit Vec3(Vec2 v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}

    constexpr Vec2 xy() const { return {x, y}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    // Component-wise product, as scales combine.
    constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

// Red, green, blue, alpha, each in 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// 3x3 matrix, row-major; used for rotations and scaled rotations of transforms.
struct Mat3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Mat3 Identity() { return {}; }
    static Mat3 RotationX(float degrees);
    static Mat3 RotationY(float degrees);
    static Mat3 RotationZ(float degrees);
    // The rotation of euler angles applied z first, then x, then y (the editor convention).
    static Mat3 FromEuler(Vec3 degrees);
    static Mat3 Scale(Vec3 s);

    Mat3 operator*(const Mat3& o) const;
    Vec3 operator*(Vec3 v) const;
    Mat3 Transposed() const;
    Mat3 Inverse() const;
    // Euler angles of a pure rotation, each in [0, 360).
    Vec3 ToEuler() const;
};

float Clamp(float value, float lo, float hi);
float Clamp01(float value);
float Lerp(float a, float b, float t);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Color Lerp(Color a, Color b, float t);
// An angle in degrees brought into [0, 360).
float NormalizeAngle(float degrees);
// Signed shortest difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
bool Approximately(float a, float b, float epsilon = 1e-5f);

}  // namespace eng
