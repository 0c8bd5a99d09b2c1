/*
 * Produces repeatable pseudo-random numbers and the patterns built from them. fbm sums calls to
 * value, value blends hashes of four lattice corners, and cells takes its feature points from
 * hash; the seed is an argument throughout, so none of them keeps state. Dice does keep state:
 * range consumes next, so the order of calls decides the numbers.
 */
#include "tools/artgen/Noise.h"

#include <cmath>

namespace rimblade::artgen {

namespace {

// Each step is reversible, so distinct inputs stay distinct; zero maps to zero.
std::uint32_t mixBits(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The slope is zero at 0 and 1, so neighbouring cells join without a crease; 0.25 becomes 0.156.
float fade(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float Noise::hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    const std::uint32_t h =
        mixBits(static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu);
    // 24 bits fit a float exactly, which keeps the result below 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float Noise::value(float x, float y, std::uint32_t seed) {
    // Floor, not a plain cast, keeps negatives continuous: -0.25 is cell -1, fraction 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iy = static_cast<std::int32_t>(fy);
    const float tx = fade(x - fx);
    const float ty = fade(y - fy);
    const float a = hash(ix, iy, seed);
    const float b = hash(ix + 1, iy, seed);
    const float c = hash(ix, iy + 1, seed);
    const float d = hash(ix + 1, iy + 1, seed);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Noise::fbm(float x, float y, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * value(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        total += weight;
        x = x * 2.0f + 17.3f;
        y = y * 2.0f - 9.1f;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.875 in total; octaves must be at least 1, or this is 0 / 0.
    return sum / total;
}

Noise::Cells Noise::cells(float x, float y, std::uint32_t seed) {
    const auto ix = static_cast<std::int32_t>(std::floor(x));
    const auto iy = static_cast<std::int32_t>(std::floor(y));
    Cells result{1e9f, 1e9f, 0.0f};
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            const std::int32_t cx = ix + dx;
            const std::int32_t cy = iy + dy;
            const float px = static_cast<float>(cx) + 0.1f + 0.8f * hash(cx, cy, seed);
            const float py = static_cast<float>(cy) + 0.1f + 0.8f * hash(cx, cy, seed + 7u);
            const float d = std::hypot(px - x, py - y);
            if (d < result.nearest) {
                // The old nearest moves down before it is overwritten.
                result.second = result.nearest;
                result.nearest = d;
                result.id = hash(cx, cy, seed + 13u);
            } else if (d < result.second) {
                result.second = d;
            }
        }
    }
    return result;
}

// A zero state would stay zero for good; the constructor's | 1u rules it out.
std::uint32_t Dice::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Dice::range(float lo, float hi) {
    const float u = static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1u);
    return lo + (hi - lo) * u;
}

}  // namespace rimblade::artgen
