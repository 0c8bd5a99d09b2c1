#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Snaps a coordinate of the unit square to the texel grid.
float Snap(float value, int texels) {
    if (texels <= 0) {
        return value;
    }
    const float n = static_cast<float>(texels);
    return std::round(value * n) / n;
}

void AddPiece(Vec2 a, Vec2 b, const FillSpec& spec, std::vector<FillPiece>& out) {
    Vec2 lo{Snap(std::min(a.x, b.x), spec.texelsX), Snap(std::min(a.y, b.y), spec.texelsY)};
    Vec2 hi{Snap(std::max(a.x, b.x), spec.texelsX), Snap(std::max(a.y, b.y), spec.texelsY)};
    if (hi.x - lo.x > 1e-6f && hi.y - lo.y > 1e-6f) {
        out.push_back({lo, hi});
    }
}

void StraightFill(const FillSpec& spec, float amount, std::vector<FillPiece>& out) {
    if (spec.method == FillMethod::Horizontal) {
        if (spec.origin == FillOrigin::Right) {
            AddPiece({1.0f - amount, 0.0f}, {1.0f, 1.0f}, spec, out);
        } else {
            AddPiece({0.0f, 0.0f}, {amount, 1.0f}, spec, out);
        }
        return;
    }
    if (spec.origin == FillOrigin::Top) {
        AddPiece({0.0f, 1.0f - amount}, {1.0f, 1.0f}, spec, out);
    } else {
        AddPiece({0.0f, 0.0f}, {1.0f, amount}, spec, out);
    }
}

Vec2 OriginDirection(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom:
            return {0.0f, -1.0f};
        case FillOrigin::Right:
            return {1.0f, 0.0f};
        case FillOrigin::Top:
            return {0.0f, 1.0f};
        case FillOrigin::Left:
            return {-1.0f, 0.0f};
    }
    return {0.0f, -1.0f};
}

// The next axis a quarter turn on: clockwise on screen (y up) turns (0, 1) into (1, 0).
Vec2 QuarterTurn(Vec2 axis, bool clockwise) {
    return clockwise ? Vec2{axis.y, -axis.x} : Vec2{-axis.y, axis.x};
}

// A rectangle given in a quarter's own frame: `a` along its start axis, `b` along its end axis,
// both from the image's centre (0) to its edge (1).
void AddQuarterRect(Vec2 start, Vec2 end, float a0, float a1, float b0, float b1,
                    const FillSpec& spec, std::vector<FillPiece>& out) {
    const Vec2 centre{0.5f, 0.5f};
    const Vec2 p = centre + (start * a0 + end * b0) * 0.5f;
    const Vec2 q = centre + (start * a1 + end * b1) * 0.5f;
    AddPiece(p, q, spec, out);
}

// The wedge from the start axis to `angle` (0..90 degrees) inside one quarter.
void PartialQuarter(Vec2 start, Vec2 end, float angle, const FillSpec& spec,
                    std::vector<FillPiece>& out) {
    const float slope = std::tan(angle * kDeg2Rad);  // b / a along the wedge's edge
    if (angle <= 45.0f) {
        // Strips across the start axis: at distance a the wedge reaches b = a * slope.
        for (int i = 0; i < kRadialStrips; ++i) {
            const float a0 = static_cast<float>(i) / kRadialStrips;
            const float a1 = static_cast<float>(i + 1) / kRadialStrips;
            AddQuarterRect(start, end, a0, a1, 0.0f, 0.5f * (a0 + a1) * slope, spec, out);
        }
        return;
    }
    // Strips along the start axis: at height b the wedge begins at a = b / slope.
    for (int i = 0; i < kRadialStrips; ++i) {
        const float b0 = static_cast<float>(i) / kRadialStrips;
        const float b1 = static_cast<float>(i + 1) / kRadialStrips;
        AddQuarterRect(start, end, 0.5f * (b0 + b1) / slope, 1.0f, b0, b1, spec, out);
    }
}

void RadialFill(const FillSpec& spec, float amount, std::vector<FillPiece>& out) {
    float remaining = amount * 360.0f;
    Vec2 start = OriginDirection(spec.origin);
    for (int quarter = 0; quarter < 4 && remaining > 0.0f; ++quarter) {
        const Vec2 end = QuarterTurn(start, spec.clockwise);
        if (remaining >= 90.0f) {
            AddQuarterRect(start, end, 0.0f, 1.0f, 0.0f, 1.0f, spec, out);
        } else {
            PartialQuarter(start, end, remaining, spec, out);
        }
        remaining -= 90.0f;
        start = end;
    }
}

}  // namespace

void ComputeFillPieces(const FillSpec& spec, std::vector<FillPiece>& out) {
    const float amount = Clamp01(spec.amount);
    if (amount <= 0.0f) {
        return;
    }
    if (amount >= 1.0f) {
        out.push_back({{0.0f, 0.0f}, {1.0f, 1.0f}});
        return;
    }
    if (spec.method == FillMethod::Radial360) {
        RadialFill(spec, amount, out);
    } else {
        StraightFill(spec, amount, out);
    }
}

}  // namespace eng
