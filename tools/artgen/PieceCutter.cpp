#include "tools/artgen/PieceCutter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/artgen/Noise.h"

namespace rimblade::artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float wrapAngle(float a) {
    return a - 2.0f * kPi * std::floor((a + kPi) / (2.0f * kPi));
}

struct Crack {
    float angle;
    std::uint32_t seed;

    // Angle of the crack line at distance r from the centre: a broken line whose corners are
    // pushed sideways at random, calm near the centre where the cracks meet.
    float at(float r) const {
        constexpr float kStep = 24.0f;
        constexpr float kAmplitude = 10.0f;
        const float t = r / kStep;
        const float knot = std::floor(t);
        const auto i = static_cast<std::int32_t>(knot);
        const float a = Noise::hash(i, 0, seed) * 2.0f - 1.0f;
        const float b = Noise::hash(i + 1, 0, seed) * 2.0f - 1.0f;
        const float side = (a + (b - a) * (t - knot)) * kAmplitude * std::min(1.0f, r / 36.0f);
        return angle + side / std::max(r, 1.0f);
    }
};

std::array<Crack, 4> cracks(unsigned seed) {
    Dice dice(seed);
    std::array<Crack, 4> result{};
    const float start = -kPi / 4.0f + dice.range(-0.15f, 0.15f);
    for (int k = 0; k < 4; ++k) {
        result[k] = Crack{start + kPi / 2.0f * static_cast<float>(k) + dice.range(-0.12f, 0.12f),
                          dice.next()};
    }
    return result;
}

// Signed distance in pixels (along the arc) from a crack, positive on the side of the piece
// that follows it.
float sideOf(const Crack& crack, float r, float angle) {
    return r * wrapAngle(angle - crack.at(r));
}

// Crops a full-size piece to its pixels and finds its centroid.
PieceCutter::Piece finish(const Canvas& piece, Vec2 centre) {
    int x0 = piece.width(), y0 = piece.height(), x1 = -1, y1 = -1;
    double sum = 0.0, sx = 0.0, sy = 0.0;
    for (int y = 0; y < piece.height(); ++y) {
        for (int x = 0; x < piece.width(); ++x) {
            const float a = piece.pixel(x, y).a;
            if (a <= 0.0f) {
                continue;
            }
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
            sum += a;
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
        }
    }
    const int w = x1 - x0 + 1;
    const int h = y1 - y0 + 1;
    // The centroid is rounded to a whole pixel so the pivot lands on a pixel corner and the
    // pieces line up exactly when put back.
    const float cx = static_cast<float>(std::round(sx / sum));
    const float cy = static_cast<float>(std::round(sy / sum));
    return PieceCutter::Piece{piece.cropped(x0, y0, w, h),
                              {(cx - centre.x) / kPixelsPerUnit, (centre.y - cy) / kPixelsPerUnit},
                              {(cx - static_cast<float>(x0)) / static_cast<float>(w),
                               1.0f - (cy - static_cast<float>(y0)) / static_cast<float>(h)}};
}

}  // namespace

std::array<PieceCutter::Piece, 4> PieceCutter::cut(const Canvas& disc, Vec2 centre, unsigned seed) {
    const std::array<Crack, 4> lines = cracks(seed);
    std::array<Canvas, 4> full{
        Canvas(disc.width(), disc.height()), Canvas(disc.width(), disc.height()),
        Canvas(disc.width(), disc.height()), Canvas(disc.width(), disc.height())};
    for (int y = 0; y < disc.height(); ++y) {
        for (int x = 0; x < disc.width(); ++x) {
            const Color c = disc.pixel(x, y);
            if (c.a <= 0.0f) {
                continue;
            }
            const float qx = static_cast<float>(x) + 0.5f - centre.x;
            const float qy = static_cast<float>(y) + 0.5f - centre.y;
            const float r = std::hypot(qx, qy);
            const float angle = std::atan2(qy, qx);
            std::array<float, 4> side{};
            for (int k = 0; k < 4; ++k) {
                side[k] = sideOf(lines[k], r, angle);
            }
            for (int k = 0; k < 4; ++k) {
                const float from = side[k];
                const float to = side[(k + 1) % 4];
                const float coverage =
                    std::clamp(0.5f + from, 0.0f, 1.0f) * std::clamp(0.5f - to, 0.0f, 1.0f);
                if (coverage <= 0.0f) {
                    continue;
                }
                // The broken faces are a little darker than the surface.
                const float edge = std::min(std::abs(from), std::abs(to));
                Color piece = c.scaled(0.6f + 0.4f * smoothstep(0.0f, 5.0f, edge));
                piece.a = c.a * coverage;
                full[k].setPixel(x, y, piece);
            }
        }
    }
    return {finish(full[0], centre), finish(full[1], centre), finish(full[2], centre),
            finish(full[3], centre)};
}

void PieceCutter::addPieces(SpriteSet& out, const std::string& name, const Canvas& disc,
                            Vec2 centre, unsigned seed) {
    std::array<Piece, 4> pieces = cut(disc, centre, seed);
    for (int k = 0; k < 4; ++k) {
        SpriteMeta meta;
        meta.kind = "target_piece";
        meta.pivot = pieces[k].pivot;
        meta.extra["of"] = name;
        meta.extra["pivot_at"] = "piece centre";
        meta.extra["offset"] = {manifestNumber(pieces[k].offset.x),
                                manifestNumber(pieces[k].offset.y)};
        out.add(name + "_piece" + std::to_string(k + 1), std::move(pieces[k].canvas),
                std::move(meta));
    }
}

}  // namespace rimblade::artgen
