#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rimblade::artgen {

// A straight (not premultiplied) colour with channels in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // 0xRRGGBB, fully opaque unless an alpha is given.
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Multiplies the colour channels (not alpha): < 1 darkens, > 1 brightens.
    Color scaled(float k) const {
        return {std::clamp(r * k, 0.0f, 1.0f), std::clamp(g * k, 0.0f, 1.0f),
                std::clamp(b * k, 0.0f, 1.0f), a};
    }
};

inline Color mix(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

inline Color lighten(const Color& c, float t) {
    return mix(c, Color{1, 1, 1, c.a}, t);
}
inline Color darken(const Color& c, float t) {
    return mix(c, Color{0, 0, 0, c.a}, t);
}

inline Color grey(const Color& c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {l, l, l, c.a};
}

inline float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
// The dark outline that keeps every world sprite readable against the night sky.
inline constexpr Color kInk{0.06f, 0.05f, 0.1f, 1.0f};

}  // namespace rimblade::artgen
