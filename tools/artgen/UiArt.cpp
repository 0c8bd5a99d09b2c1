#include "tools/artgen/UiArt.h"

#include <cmath>
#include <cstdint>

namespace rimblade::artgen {

namespace {

struct ButtonColour {
    const char* name;
    std::uint32_t rgb;
};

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
    const Vec2 half{w * 0.5f - 3.0f, (h - lip) * 0.5f - 3.0f};
    const Vec2 faceCentre{w * 0.5f, (h - lip) * 0.5f};
    const Shape face = Shape::box(faceCentre, half, radius);
    const Shape base = Shape::box(faceCentre + Vec2{0, lip}, half, radius);
    c.fill((face | base).offset(3.0f), kInk.withAlpha(0.9f));
    c.fill(base, darken(colour, 0.38f));
    c.fill(face, Paint::linear({0, 0}, lighten(colour, 0.12f), {0, h - lip}, darken(colour, 0.1f)));
    const Shape gloss = Shape::box(faceCentre - Vec2{0, half.y * 0.42f},
                                   {half.x - radius * 0.35f, half.y * 0.42f}, radius * 0.6f);
    c.fill(gloss & face, kWhite.withAlpha(0.22f), 2.0f);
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
    if (extra.is_object()) {
        meta.extra = std::move(extra);
    }
    out.add(name, std::move(canvas), std::move(meta));
}

}  // namespace

void UiArt::addAll(SpriteSet& out) {
    for (const ButtonColour& bc : kButtonColours) {
        addUi(out, std::string("button_") + bc.name, button(400, 150, 56, Color::hex(bc.rgb)),
              {{"slice", {60, 60, 60, 60}}});
        addUi(out, std::string("button_round_") + bc.name,
              button(160, 160, 74, Color::hex(bc.rgb)));
    }
    addUi(out, "panel", panel(), {{"slice", {56, 56, 56, 56}}});
    addUi(out, "shop_cell", shopCell(), {{"tint", "white face, tint freely"}});
    addUi(out, "radial_disc", solid(256, Shape::circle({128, 128}, 126)),
          {{"tint", "white, tint freely"}, {"fill", "radial from the top, clockwise"}});
    addUi(out, "radial_ring", solid(256, Shape::ring({128, 128}, 100, 126)),
          {{"tint", "white, tint freely"}});
    addUi(out, "white", solid(8, Shape::box({4, 4}, {5, 5})), {{"tint", "white, tint freely"}});
    addUi(out, "particle_dot", dot(), {{"tint", "white, tint freely"}});
    addUi(out, "particle_shard", shard(), {{"tint", "white, tint freely"}});
    addUi(out, "particle_star", sparkle(), {{"tint", "white, tint freely"}});
}

}  // namespace rimblade::artgen
