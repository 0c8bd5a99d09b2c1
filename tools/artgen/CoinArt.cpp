/*
 * Paints the coin sprites back to front and hands them to a SpriteSet. One routine draws a coin at
 * a given size, with lengths taken as fractions of the radius, so the full sprite and the small
 * icon come out alike. The collected coin repeats those proportions by hand, so a change to the
 * rim or face has to be made in both places. The burst pieces are cut from a finished coin by two
 * complementary masks, then cropped and given a pivot and an offset that put them back where they
 * were.
 */
#include "tools/artgen/CoinArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace rimblade::artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

const Color kGoldLight = Color::hex(0xFFF27A);
const Color kGold = Color::hex(0xFFC928);
const Color kGoldDark = Color::hex(0xD4870E);

// Draws a coin of radius r centred on c; `variant` moves the shine.
void drawCoin(Canvas& canvas, Vec2 c, float r, int variant) {
    // Full-size ink disc first: the gold disc on top is 6% smaller, so a dark outline stays
    // visible, 2.76 pixels wide for r = 46.
    canvas.fill(Shape::circle(c, r), kInk);
    canvas.fill(Shape::circle(c, r - r * 0.06f),
                Paint::radial(c - Vec2{r * 0.3f, r * 0.35f}, r * 1.3f, kGold, kGoldDark));
    const float face = r * 0.72f;
    // Reaches 5% of r beyond the face, which covers its middle and leaves a dark groove between
    // rim and face.
    canvas.fill(Shape::circle(c, face + r * 0.05f), darken(kGoldDark, 0.15f));
    canvas.fill(Shape::circle(c, face),
                Paint::radial(c - Vec2{face * 0.35f, face * 0.4f}, face * 1.6f, kGoldLight, kGold));
    // Embossed star: a lit copy up-left, a shaded copy down-right, the star itself on top.
    const Shape star = Shape::star(c, 5, face * 0.62f, face * 0.27f);
    canvas.fill(star.moved({-r * 0.03f, -r * 0.03f}), lighten(kGoldLight, 0.6f));
    canvas.fill(star.moved({r * 0.03f, r * 0.03f}), darken(kGoldDark, 0.1f));
    // Has to come after both copies: it hides all but the slivers that stick out by 3% of r.
    canvas.fill(star, kGold);

    // Ends 8% inside the edge, further in than the 6% outline, so the shine bands clipped to it
    // stay off the ink.
    const Shape disc = Shape::circle(c, r - r * 0.08f);
    if (variant == 0) {
        canvas.fill(Shape::arc(c, r * 0.84f, kPi * 1.1f, kPi * 1.45f, r * 0.1f),
                    kWhite.withAlpha(0.85f), 1.5f);
        canvas.fill(Shape::circle(c + Vec2{-r * 0.45f, -r * 0.45f}, r * 0.08f), kWhite);
    } else if (variant == 1) {
        // The band is longer than the coin is wide (half length 1.2 r), so the intersection with
        // the disc gives it its ends.
        const Shape band = Shape::box(c, {r * 0.16f, r * 1.2f}, 0.0f, kPi * 0.25f);
        canvas.fill(band & disc, kWhite.withAlpha(0.5f));
        canvas.fill(
            Shape::box(c + Vec2{r * 0.32f, r * 0.32f}, {r * 0.05f, r * 1.2f}, 0.0f, kPi * 0.25f) &
                disc,
            kWhite.withAlpha(0.4f));
    } else {
        // Any variant other than 0 and 1 lands here: a soft halo, a four-pointed spark over it,
        // and a faint arc on the opposite side of the rim.
        const Vec2 spark = c + Vec2{r * 0.5f, -r * 0.5f};
        canvas.fill(Shape::circle(spark, r * 0.28f), kWhite.withAlpha(0.5f), r * 0.25f);
        canvas.fill(Shape::star(spark, 4, r * 0.42f, r * 0.07f), kWhite);
        canvas.fill(Shape::arc(c, r * 0.84f, kPi * 0.55f, kPi * 0.85f, r * 0.08f),
                    kWhite.withAlpha(0.5f), 1.5f);
    }
}

Canvas coin(int variant) {
    Canvas canvas(CoinArt::kSize, CoinArt::kSize);
    const float half = CoinArt::kSize * 0.5f;
    // The radius stops two pixels short of the canvas edge (46 of 48), leaving room for the
    // anti-aliased outline.
    drawCoin(canvas, {half, half}, half - 2.0f, variant);
    return canvas;
}

// The collected coin: its gold rim stays, the face has gone to the wallet and leaves a soft
// gold glow with a glint, so the spot still reads as a coin and never as a stone on the rim.
Canvas deadCoin() {
    Canvas canvas(CoinArt::kSize, CoinArt::kSize);
    const float half = CoinArt::kSize * 0.5f;
    const Vec2 c{half, half};
    const float r = half - 2.0f;
    const float face = r * 0.72f;
    // Drawn before the rim and slightly wider than the face, so the glow runs under the ring's
    // inner edge without a gap.
    canvas.fill(Shape::circle(c, face + r * 0.05f),
                Paint::radial(c, face * 1.05f, kGoldLight.withAlpha(0.55f), kGold.withAlpha(0.2f)));
    canvas.fill(Shape::ring(c, face, r), kInk);
    // Narrower than the ink ring on both sides, which leaves a dark line inside and outside the
    // gold.
    canvas.fill(Shape::ring(c, face + r * 0.05f, r - r * 0.06f),
                Paint::radial(c - Vec2{r * 0.3f, r * 0.35f}, r * 1.3f, kGoldLight, kGold));
    canvas.fill(Shape::arc(c, r * 0.84f, kPi * 1.1f, kPi * 1.45f, r * 0.1f),
                kWhite.withAlpha(0.85f), 1.5f);
    const Vec2 glint = c + Vec2{r * 0.18f, -r * 0.2f};
    canvas.fill(Shape::circle(glint, r * 0.22f), kWhite.withAlpha(0.35f), r * 0.2f);
    canvas.fill(Shape::star(glint, 4, r * 0.34f, r * 0.06f), kWhite);
    return canvas;
}

// One piece of the split coin. The pivot is a fraction of the cropped canvas; the offset is the
// distance from the coin's centre to that pivot in units, so pieces placed at their offsets form
// the whole coin again.
struct Half {
    Canvas canvas;
    Vec2 pivot;
    Vec2 offset;
};

// Splits the coin along a zigzag from top to bottom; the two masks add up to one.
std::array<Half, 2> halves() {
    const Canvas whole = coin(0);
    const float mid = CoinArt::kSize * 0.5f;
    auto side = [mid](Vec2 p) {
        const float t = p.y / 16.0f;
        // A triangle wave between -1 and 1 that repeats every 16 pixels; scaled by 5 it swings the
        // cut between x = 43 and x = 53.
        const float zig = 4.0f * std::abs(t - std::floor(t + 0.5f)) - 1.0f;
        return p.x - (mid + 5.0f * zig);
    };
    // Canvas has no default constructor, so the array starts with 1x1 placeholders that the loop
    // replaces.
    std::array<Half, 2> out{Half{Canvas(1, 1), {}, {}}, Half{Canvas(1, 1), {}, {}}};
    for (int k = 0; k < 2; ++k) {
        Canvas piece = whole;
        piece.mask([&](Vec2 p) {
            const float s = side(p);
            return k == 0 ? std::clamp(0.5f - s, 0.0f, 1.0f) : std::clamp(0.5f + s, 0.0f, 1.0f);
        });
        // Cropped to its half with a whole-pixel pivot at the half's middle.
        const int x0 = k == 0 ? 0 : static_cast<int>(mid) - 6;
        // Both crops are 54 wide, 0 to 54 and 42 to 96. They overlap by 12 pixels because the
        // zigzag, with its soft edge, crosses the middle by up to 5.5.
        const int w = static_cast<int>(mid) + 6;
        const float cx = k == 0 ? mid * 0.55f : mid * 1.45f;
        // Left: 26.4 rounds to 26, giving pivot 26/54 and an offset of -22 pixels. Right: 69.6
        // rounds to 70, giving 28/54 and +22.
        const float px = std::round(cx);
        out[k].canvas = piece.cropped(x0, 0, w, CoinArt::kSize);
        out[k].pivot = {(px - static_cast<float>(x0)) / static_cast<float>(w), 0.5f};
        out[k].offset = {(px - mid) / kPixelsPerUnit, 0.0f};
    }
    return out;
}

}  // namespace

void CoinArt::addAll(SpriteSet& out) {
    for (int v = 0; v < 3; ++v) {
        SpriteMeta meta;
        meta.kind = "coin";
        out.add("coin_" + std::to_string(v), coin(v), std::move(meta));
    }
    SpriteMeta dead;
    dead.kind = "coin_dead";
    out.add("coin_dead", deadCoin(), std::move(dead));

    std::array<Half, 2> parts = halves();
    const char* names[2] = {"coin_half_left", "coin_half_right"};
    for (int k = 0; k < 2; ++k) {
        SpriteMeta meta;
        meta.kind = "coin_piece";
        meta.pivot = parts[k].pivot;
        meta.extra["of"] = "coin_0";
        meta.extra["pivot_at"] = "piece centre";
        meta.extra["offset"] = {manifestNumber(parts[k].offset.x), 0.0};
        out.add(names[k], std::move(parts[k].canvas), std::move(meta));
    }

    Canvas icon(64, 64);
    drawCoin(icon, {32, 32}, 30, 0);
    SpriteMeta iconMeta;
    iconMeta.kind = "ui_icon";
    iconMeta.pixelsPerUnit = 1.0f;
    out.add("icon_coin", std::move(icon), std::move(iconMeta));
}

}  // namespace rimblade::artgen
