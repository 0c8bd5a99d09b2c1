/*
 * Paints ten night skies and adds each to the SpriteSet with its level range. Each sky is built
 * from back to front on one canvas: gradient and haze, then stars, then two hill layers that cover
 * the stars behind them. The random parts take their seeds from the sky's index, so a sky comes
 * out the same whether or not the others are drawn.
 */
#include "tools/artgen/BackgroundArt.h"

#include <cmath>
#include <cstdint>

#include "tools/artgen/Noise.h"

namespace rimblade::artgen {

namespace {

struct Sky {
    std::uint32_t top;
    std::uint32_t bottom;
    std::uint32_t haze;
};

constexpr Sky kSkies[10] = {
    {0x070B26, 0x2A3C82, 0x6A8AFF},  // blue
    {0x10072A, 0x4E2A80, 0xB07AFF},  // purple
    {0x04141E, 0x11606E, 0x4AE0E0},  // teal
    {0x081018, 0x2C4A60, 0x8AB4D8},  // slate
    {0x1A0620, 0x80286E, 0xFF7AD0},  // magenta
    {0x16040A, 0x70201C, 0xFF7A4A},  // ember
    {0x04140C, 0x1C5C3C, 0x7AE0A0},  // forest
    {0x0C0830, 0x3E2C92, 0x9A8AFF},  // violet
    {0x160C06, 0x7E4A1E, 0xFFB45A},  // dusk
    {0x020308, 0x1A1A44, 0x7A6AFF},  // deep space
};

Canvas sky(int index) {
    const Sky& s = kSkies[index];
    const float w = BackgroundArt::kWidth;
    const float h = BackgroundArt::kHeight;
    Canvas c(BackgroundArt::kWidth, BackgroundArt::kHeight);
    const Color top = Color::hex(s.top);
    const Color bottom = Color::hex(s.bottom);
    const Color haze = Color::hex(s.haze);
    // Neighbouring skies get seeds 977 apart (index 2 gives 1957), while the offsets added below
    // reach only 51, so no two skies share a seed.
    const auto seed = static_cast<std::uint32_t>(index) * 977u + 3u;
    c.fillAll(Paint{[=](Vec2 p) {
        const float t = p.y / h;
        // The exponent holds the top colour for longer: halfway down, only about 0.38 of the
        // bottom colour is mixed in.
        Color base = mix(top, bottom, std::pow(t, 1.4f));
        // A faint band of haze, like a milky way across the sky.
        const float band =
            std::exp(-std::pow((p.y - h * 0.35f + (p.x - w * 0.5f) * 0.6f) / (h * 0.16f), 2.0f));
        const float cloud = Noise::fbm(p.x / 120.0f, p.y / 120.0f, 4, seed);
        base = mix(base, haze, band * cloud * 0.22f);
        // Glow of the horizon above the hills.
        base = mix(base, haze, std::pow(std::max(0.0f, t - 0.6f) / 0.4f, 2.0f) * 0.25f);
        return base;
    }});

    Dice dice(seed + 1u);
    for (int i = 0; i < 260; ++i) {
        // Braced values are evaluated left to right, so x is drawn before y. Adding or reordering
        // draws changes the stars that follow.
        const Vec2 at{dice.range(0.0f, w), dice.range(0.0f, h * 0.86f)};
        const float size = dice.range(0.0f, 1.0f);
        // Squaring the size favours small stars; radii run from 0.5 to 2.1 px.
        const float radius = 0.5f + size * size * 1.6f;
        const float alpha = dice.range(0.25f, 0.85f) * (1.0f - at.y / h * 0.6f);
        c.fill(Shape::circle(at, radius), kWhite.withAlpha(alpha), 1.2f);
        if (size > 0.975f) {
            c.fill(Shape::circle(at, radius * 3.5f), haze.withAlpha(alpha * 0.35f), radius * 3.0f);
            c.fill(Shape::line(at - Vec2{radius * 5.0f, 0}, at + Vec2{radius * 5.0f, 0}, 1.0f),
                   kWhite.withAlpha(alpha * 0.4f));
            c.fill(Shape::line(at - Vec2{0, radius * 5.0f}, at + Vec2{0, radius * 5.0f}, 1.0f),
                   kWhite.withAlpha(alpha * 0.4f));
        }
    }

    // Two layers of rolling hills along the bottom, darker than the sky.
    for (int layer = 0; layer < 2; ++layer) {
        const float base = h * (layer == 0 ? 0.86f : 0.91f);
        const float amp = layer == 0 ? 34.0f : 22.0f;
        const auto hillSeed = seed + 50u + static_cast<std::uint32_t>(layer);
        const Color ground = darken(top, layer == 0 ? 0.2f : 0.5f);
        // The distance is negative below the ridge, because y grows downwards, and negative means
        // inside. The bounds rely on noise of at most 1 and leave 2 px above the highest possible
        // ridge for the soft edge.
        const Shape hills{[=](Vec2 p) {
                              const float ridge =
                                  base - amp * Noise::fbm(p.x / 140.0f, 0.5f, 3, hillSeed);
                              return ridge - p.y;
                          },
                          Bounds{0, base - amp - 2.0f, w, h}};
        c.fill(hills, ground);
    }
    return c;
}

}  // namespace

void BackgroundArt::addAll(SpriteSet& out) {
    for (int i = 0; i < 10; ++i) {
        SpriteMeta meta;
        meta.kind = "background";
        // Comes to half of kPixelsPerUnit, so the 540 px picture spans as many units as a 1080 px
        // one would.
        meta.pixelsPerUnit = kPixelsPerUnit * kWidth / 1080.0f;
        meta.extra["range"] = i;
        // Levels count from 1: index 3 covers 61 to 80.
        meta.extra["levels"] = {i * 20 + 1, i * 20 + 20};
        meta.extra["scale"] = 1080 / kWidth;
        meta.extra["note"] = "half the reference size: stretch to 1080x1920 (scale 2)";
        out.add("bg_" + std::to_string(i), sky(i), std::move(meta));
    }
}

}  // namespace rimblade::artgen
