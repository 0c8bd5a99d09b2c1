/*
 * Draws the interface pictures: buttons, panels, an advert poster and small white shapes for
 * tinting. Each drawing function returns a canvas painted back to front, and addUi attaches the
 * shared metadata, with one pixel per unit, before storing it. addAll chooses the names, sizes and
 * hints such as slice margins, which must match the geometry drawn here.
 */
#include "tools/artgen/UiArt.h"

#include <cmath>
#include <cstdint>

namespace rimblade::artgen {

namespace {

struct ButtonColour {
    const char* name;
    std::uint32_t rgb;
};

// Each row yields two sprites, button_NAME and button_round_NAME, so a new colour needs only a new
// row.
constexpr ButtonColour kButtonColours[] = {
    {"green", 0x3FCB5A},  {"blue", 0x2E9BF0},   {"orange", 0xFF9A22}, {"red", 0xF0483E},
    {"purple", 0x9A5AF0}, {"yellow", 0xFFCE2E}, {"grey", 0x8A94A6},
};

// A chunky button: dark outline, a darker lip below for depth, the face with a soft vertical
// gradient and a gloss across its upper half.
Canvas button(int width, int height, float radius, Color colour) {
    Canvas c(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float lip = h * 0.07f;
    // The 3 pixel inset is reserved for the ink outline. At 400 x 150 the lip is 10.5, the face
    // covers y 3 to 136.5 and the base 13.5 to 147, so the outline just fills the canvas.
    const Vec2 half{w * 0.5f - 3.0f, (h - lip) * 0.5f - 3.0f};
    const Vec2 faceCentre{w * 0.5f, (h - lip) * 0.5f};
    const Shape face = Shape::box(faceCentre, half, radius);
    const Shape base = Shape::box(faceCentre + Vec2{0, lip}, half, radius);
    c.fill((face | base).offset(3.0f), kInk.withAlpha(0.9f));
    c.fill(base, darken(colour, 0.38f));
    c.fill(face, Paint::linear({0, 0}, lighten(colour, 0.12f), {0, h - lip}, darken(colour, 0.1f)));
    // The gloss ends exactly at the face's centre line, since its offset and half height are
    // equal. Intersecting it with the face below keeps it inside the rounded corners.
    const Shape gloss = Shape::box(faceCentre - Vec2{0, half.y * 0.42f},
                                   {half.x - radius * 0.35f, half.y * 0.42f}, radius * 0.6f);
    c.fill(gloss & face, kWhite.withAlpha(0.22f), 2.0f);
    // The box keeps only the part of the band from the face's top edge down to a fifth of its half
    // height above centre, so the lower rim gets no highlight.
    c.fill(face.outline(3.0f) &
               Shape::box(faceCentre - Vec2{0, half.y * 0.6f}, {half.x, half.y * 0.4f}),
           kWhite.withAlpha(0.3f));
    return c;
}

Canvas panel() {
    Canvas c(640, 800);
    const Shape sheet = Shape::box({320, 400}, {316, 396}, 48);
    c.fill(sheet, Paint::linear({0, 0}, Color{0.09f, 0.1f, 0.22f, 0.88f}, {0, 800},
                                Color{0.04f, 0.05f, 0.12f, 0.88f}));
    c.fill(sheet.offset(-2.0f).outline(3.0f), kWhite.withAlpha(0.22f));
    return c;
}

Canvas shopCell() {
    Canvas c(200, 200);
    const Shape cell = Shape::box({100, 100}, {96, 96}, 28);
    c.fill(cell.offset(2.0f), kInk.withAlpha(0.5f));
    c.fill(cell, Paint::linear({0, 0}, kWhite, {0, 200}, Color{0.82f, 0.84f, 0.9f, 1.0f}));
    c.fill(cell.offset(-6.0f).outline(3.0f), Color{0.7f, 0.72f, 0.8f, 0.6f});
    return c;
}

// The advert the simulated networks show: a poster for a made-up game, a little chef on a
// planet with rings under a starry sky, framed like a store card.
Canvas adPoster() {
    Canvas c(600, 800);
    const Shape card = Shape::box({300, 400}, {296, 396}, 40);
    c.fill(card, Paint::linear({0, 0}, Color::hex(0x1B1446), {0, 800}, Color::hex(0x5A2A8C)));
    for (int i = 0; i < 40; ++i) {
        // Multiplying by constants and taking remainders scatters the stars identically on each
        // run. Star 4 lands at (38, 34) with radius 2.5.
        const float x = 30.0f + static_cast<float>((i * 137) % 540);
        const float y = 30.0f + static_cast<float>((i * 211) % 420);
        const float r = 1.5f + static_cast<float>(i % 3);
        c.fill(Shape::circle({x, y}, r) & card, kWhite.withAlpha(0.8f), 1.5f);
    }
    c.fill(Shape::star({480, 110}, 5, 34, 14), Color::hex(0xFFD54A));
    const Vec2 planet{300, 520};
    c.fill(Shape::circle(planet, 190) & card, Color::hex(0xFFB347).withAlpha(0.18f), 30.0f);
    c.fill(Shape::circle(planet, 150),
           Paint::radial(planet - Vec2{50, 50}, 220, Color::hex(0x7FE3C8), Color::hex(0x1F7A8C)));
    const Shape band = Shape::ellipse(planet, 250, 46) - Shape::ellipse(planet, 215, 30);
    // Removing y 440 to 520 cuts away the band's upper half. The rest is painted over the planet,
    // so the ring seems to pass behind it.
    c.fill(band - Shape::box(planet - Vec2{0, 40}, {260, 40}), Color::hex(0xFFCE2E));
    // The chef: a white hat and a pan on top of the planet.
    c.fill(Shape::circle({300, 330}, 44), Color::hex(0xFFE0C2));
    c.fill(Shape::box({300, 276}, {40, 22}, 8) | Shape::circle({280, 252}, 22) |
               Shape::circle({320, 252}, 22) | Shape::circle({300, 240}, 24),
           kWhite);
    c.fill(Shape::circle({285, 326}, 5) | Shape::circle({315, 326}, 5), kInk);
    // With y pointing down, angles 0.3 to 2.8 sweep through the bottom of the circle, which makes
    // a smile.
    c.fill(Shape::arc({300, 336}, 16, 0.3f, 2.8f, 5), kInk);
    c.fill(Shape::circle({390, 360}, 30), Color::hex(0x3A3F55));
    c.fill(Shape::line({360, 372}, {328, 392}, 10), Color::hex(0x3A3F55));
    c.fill(Shape::circle({390, 352}, 12), Color::hex(0xFF9A22));
    // A play button to tap.
    const Shape cta = Shape::box({300, 730}, {200, 40}, 40);
    c.fill(cta.offset(3.0f), kInk.withAlpha(0.8f));
    c.fill(cta, Paint::linear({0, 690}, Color::hex(0x6BE07F), {0, 770}, Color::hex(0x2E9E4A)));
    c.fill(Shape::polygon({{284, 712}, {284, 748}, {318, 730}}), kWhite);
    c.fill(card.outline(4.0f), kWhite.withAlpha(0.35f));
    return c;
}

Canvas solid(int size, const Shape& shape) {
    Canvas c(size, size);
    c.fill(shape, kWhite);
    return c;
}

Canvas dot() {
    Canvas c(32, 32);
    c.fill(Shape::circle({16, 16}, 1.0f), kWhite, 28.0f);
    c.fill(Shape::circle({16, 16}, 5.0f), kWhite, 4.0f);
    return c;
}

Canvas shard() {
    Canvas c(24, 24);
    c.fill(Shape::polygon({{4, 20}, {13, 2}, {21, 14}}), kWhite);
    return c;
}

Canvas sparkle() {
    Canvas c(32, 32);
    c.fill(Shape::circle({16, 16}, 3.0f), kWhite.withAlpha(0.6f), 8.0f);
    c.fill(Shape::star({16, 16}, 4, 15, 3), kWhite);
    return c;
}

void addUi(SpriteSet& out, const std::string& name, Canvas canvas, nlohmann::json extra = {}) {
    SpriteMeta meta;
    meta.kind = "ui";
    meta.pixelsPerUnit = 1.0f;
    // The default argument is a null JSON value; skipping it preserves the empty object that
    // SpriteMeta starts with.
    if (extra.is_object()) {
        meta.extra = std::move(extra);
    }
    out.add(name, std::move(canvas), std::move(meta));
}

}  // namespace

void UiArt::addAll(SpriteSet& out) {
    for (const ButtonColour& bc : kButtonColours) {
        // The 56 pixel corner and 3 pixel outline take up 59 pixels at the left and right, just
        // within the 60 pixel slice margin. Raise the margin if the radius grows.
        addUi(out, std::string("button_") + bc.name, button(400, 150, 56, Color::hex(bc.rgb)),
              {{"slice", {60, 60, 60, 60}}});
        addUi(out, std::string("button_round_") + bc.name,
              button(160, 160, 74, Color::hex(bc.rgb)));
    }
    // The sheet's corners end 52 pixels from the canvas edge, 4 of margin plus a radius of 48, so
    // a slice of 56 holds them whole.
    addUi(out, "panel", panel(), {{"slice", {56, 56, 56, 56}}});
    addUi(out, "shop_cell", shopCell(), {{"tint", "white face, tint freely"}});
    addUi(out, "radial_disc", solid(256, Shape::circle({128, 128}, 126)),
          {{"tint", "white, tint freely"}, {"fill", "radial from the top, clockwise"}});
    addUi(out, "radial_ring", solid(256, Shape::ring({128, 128}, 100, 126)),
          {{"tint", "white, tint freely"}});
    // The box reaches from -1 to 9, past the 8 pixel canvas on every side, so no softened edge
    // falls inside the picture.
    addUi(out, "white", solid(8, Shape::box({4, 4}, {5, 5})), {{"tint", "white, tint freely"}});
    addUi(out, "particle_dot", dot(), {{"tint", "white, tint freely"}});
    addUi(out, "ad_poster", adPoster());
    addUi(out, "particle_shard", shard(), {{"tint", "white, tint freely"}});
    addUi(out, "particle_star", sparkle(), {{"tint", "white, tint freely"}});
}

}  // namespace rimblade::artgen
