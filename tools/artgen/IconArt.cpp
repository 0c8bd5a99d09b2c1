/*
 * Draws the button icons as plain white shapes on a 128-pixel square, one function per icon. A
 * function starts from an empty canvas, fills its shapes and, where the icon needs gaps or holes,
 * cuts them out; a cut goes through all that is already drawn, so anything meant to survive it is
 * filled afterwards. A single table pairs names with drawing functions, and both the name list and
 * the sprite export walk it, which keeps their order and contents in step.
 */
#include "tools/artgen/IconArt.h"

#include <cmath>
#include <numbers>

namespace rimblade::artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kS = IconArt::kSize;

Canvas blank() {
    return Canvas(IconArt::kSize, IconArt::kSize);
}

// A polygon with rounded corners: shrunk, then grown back by the corner radius.
Shape rounded(std::vector<Vec2> points, float radius) {
    // The two offsets cancel along straight sides, so those stay where the points put them.
    return Shape::polygon(std::move(points)).offset(-radius).offset(radius);
}

// Shared by the on and off icons, so the speaker stays put when a button toggles. It ends at x =
// 66, leaving the right side free for waves or a cross.
Shape speaker() {
    return rounded({{18, 50}, {40, 50}, {66, 26}, {66, 102}, {40, 78}, {18, 78}}, 5.0f);
}

Shape note() {
    const Shape heads = Shape::ellipse({38, 94}, 17, 13).rotated(-0.35f, {38, 94}) |
                        Shape::ellipse({90, 84}, 17, 13).rotated(-0.35f, {90, 84});
    // The stems run from the beam down to the height of the head centres (y = 94 and 84), so both
    // ends are hidden inside other parts.
    const Shape stems = Shape::box({52, 62}, {5, 32}) | Shape::box({104, 52}, {5, 32});
    const Shape beam = Shape::polygon({{47, 30}, {109, 18}, {109, 38}, {47, 50}});
    return heads | stems | beam;
}

Canvas play() {
    Canvas c = blank();
    c.fill(rounded({{38, 20}, {108, 64}, {38, 108}}, 10.0f), kWhite);
    return c;
}

Canvas restart() {
    Canvas c = blank();
    // Sweeps 306 degrees and leaves a 54-degree gap centred on the top.
    c.fill(Shape::arc({64, 66}, 38, -kPi * 0.35f, kPi * 1.35f, 16), kWhite);
    // Arrow head at the open end of the arc, pointing along it.
    const float a = -kPi * 0.35f;
    // The arc's starting point at the upper right, about (81, 32). The head's corners are fixed
    // offsets from it, so a different angle also needs new offsets to keep the arrow pointing
    // along the arc.
    const Vec2 tip{64 + 38 * std::cos(a), 66 + 38 * std::sin(a)};
    c.fill(rounded({tip + Vec2{-28, -20}, tip + Vec2{16, -12}, tip + Vec2{-10, 26}}, 3.0f), kWhite);
    return c;
}

Canvas share() {
    Canvas c = blank();
    // Three nodes mirrored about y = 64; the lines end at the circle centres, so the discs cover
    // their ends.
    const Vec2 a{92, 30}, b{34, 64}, d{92, 98};
    c.fill(Shape::line(a, b, 10) | Shape::line(b, d, 10), kWhite);
    c.fill(Shape::circle(a, 17) | Shape::circle(b, 17) | Shape::circle(d, 17), kWhite);
    return c;
}

Canvas shop() {
    Canvas c = blank();
    // The handle's two strokes share the point (28, 28), and the second ends at (40, 84), where
    // the bottom rail starts.
    c.fill(Shape::line({10, 28}, {28, 28}, 10) | Shape::line({28, 28}, {40, 84}, 10), kWhite);
    c.fill(rounded({{32, 38}, {114, 38}, {104, 80}, {40, 80}}, 5.0f), kWhite);
    c.fill(Shape::line({40, 84}, {104, 84}, 10), kWhite);
    c.fill(Shape::circle({48, 104}, 10) | Shape::circle({98, 104}, 10), kWhite);
    return c;
}

Canvas knife() {
    Canvas c = blank();
    const Vec2 pivot{64, 64};
    const Shape blade = Shape::polygon({{64, 6}, {76, 34}, {75, 74}, {53, 74}, {52, 34}});
    const Shape guard = Shape::box({64, 80}, {22, 6}, 4);
    const Shape handle = Shape::box({64, 104}, {9, 20}, 6);
    // Built upright and then turned as one shape about the canvas centre. The farthest corner is
    // about 61 pixels from it, so the knife fits the square at any angle.
    c.fill((blade | guard | handle).rotated(kPi * 0.25f, pivot), kWhite);
    return c;
}

Canvas soundOn() {
    Canvas c = blank();
    c.fill(speaker(), kWhite);
    // Both waves are centred on the speaker's mouth at (66, 64), which keeps them parallel.
    c.fill(Shape::arc({66, 64}, 22, -kPi * 0.28f, kPi * 0.28f, 9), kWhite);
    c.fill(Shape::arc({66, 64}, 42, -kPi * 0.3f, kPi * 0.3f, 9), kWhite);
    return c;
}

Canvas soundOff() {
    Canvas c = blank();
    c.fill(speaker(), kWhite);
    c.fill(Shape::line({82, 48}, {112, 80}, 10) | Shape::line({112, 48}, {82, 80}, 10), kWhite);
    return c;
}

Canvas musicOn() {
    Canvas c = blank();
    c.fill(note(), kWhite);
    return c;
}

Canvas musicOff() {
    Canvas c = blank();
    c.fill(note(), kWhite);
    const Shape slash = Shape::line({18, 16}, {112, 112}, 10);
    // The cut is 7 pixels larger than the slash and comes before it, leaving a clear gap between
    // note and slash. Cutting afterwards would erase the slash too.
    c.cut(slash.offset(7.0f));
    c.fill(slash, kWhite);
    return c;
}

Canvas settings() {
    Canvas c = blank();
    Shape gear = Shape::circle({64, 64}, 38);
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * 2.0f * static_cast<float>(i) / 8.0f;
        // Eight teeth, 45 degrees apart and turned to point outwards. Each reaches from 33 to 55
        // pixels from the centre, so its root is buried in the body of radius 38.
        gear = gear | Shape::box({64 + 44 * std::cos(a), 64 + 44 * std::sin(a)}, {11, 10}, 3, a);
    }
    c.fill(gear, kWhite);
    c.cut(Shape::circle({64, 64}, 17));
    return c;
}

Canvas star() {
    Canvas c = blank();
    // The same shrink and regrow as in rounded(), written out because that helper takes a list of
    // points.
    c.fill(Shape::star({64, 68}, 5, 58, 25).offset(-4.0f).offset(4.0f), kWhite);
    return c;
}

Canvas back() {
    Canvas c = blank();
    c.fill(Shape::line({40, 64}, {108, 64}, 18), kWhite);
    // The head spans x = 14 to 58 and covers the start of the shaft at 40, so no seam shows.
    c.fill(rounded({{14, 64}, {58, 24}, {58, 104}}, 5.0f), kWhite);
    return c;
}

Canvas gift() {
    Canvas c = blank();
    c.fill(Shape::box({64, 88}, {40, 30}, 6), kWhite);
    c.fill(Shape::box({64, 50}, {48, 12}, 5), kWhite);
    // Ribbon: a gap cut through box and lid, then the bow on top.
    c.cut(Shape::box({64, 76}, {9, 44}).outline(5.0f));
    // Lid (y 38 to 62) and box (58 to 118) overlap; this slot from 61.5 to 66.5, wider than the
    // lid, separates them.
    c.cut(Shape::box({64, 64}, {52, 2.5f}));
    // The bow is filled after the ribbon cuts, which would otherwise bite into it; its own loops
    // are opened last.
    c.fill(Shape::ellipse({48, 28}, 17, 11).rotated(0.5f, {48, 28}) |
               Shape::ellipse({80, 28}, 17, 11).rotated(-0.5f, {80, 28}),
           kWhite);
    c.cut(Shape::ellipse({48, 28}, 7, 4).rotated(0.5f, {48, 28}) |
          Shape::ellipse({80, 28}, 7, 4).rotated(-0.5f, {80, 28}));
    return c;
}

Canvas video() {
    Canvas c = blank();
    c.fill(Shape::box({52, 64}, {40, 30}, 10), kWhite);
    c.fill(rounded({{86, 56}, {120, 36}, {120, 92}, {86, 72}}, 4.0f), kWhite);
    // The play symbol is a hole, so the background shows through whatever the tint.
    c.cut(rounded({{40, 48}, {68, 64}, {40, 80}}, 3.0f));
    return c;
}

Canvas close() {
    Canvas c = blank();
    c.fill(Shape::line({28, 28}, {100, 100}, 20) | Shape::line({100, 28}, {28, 100}, 20), kWhite);
    return c;
}

Canvas lock() {
    Canvas c = blank();
    // The upper half circle ends at x = 38 and 90, where the two posts continue it at the same
    // 13-pixel width down into the body.
    c.fill(Shape::arc({64, 52}, 26, kPi, kPi * 2.0f, 13) | Shape::box({38, 60}, {6.5f, 10}) |
               Shape::box({90, 60}, {6.5f, 10}),
           kWhite);
    c.fill(Shape::box({64, 88}, {42, 32}, 10), kWhite);
    c.cut(Shape::circle({64, 82}, 9) | Shape::box({64, 96}, {4, 12}, 3));
    return c;
}

Canvas check() {
    Canvas c = blank();
    // Both strokes share (52, 96), which closes the corner of the tick.
    c.fill(Shape::line({22, 66}, {52, 96}, 20) | Shape::line({52, 96}, {108, 34}, 20), kWhite);
    return c;
}

// Ties a sprite name, without its prefix, to the function that draws it.
struct Icon {
    const char* name;
    Canvas (*draw)();
};

// Adding an icon takes one entry here. The table is built on the first call and lives until the
// program ends, so the returned reference stays valid.
const std::vector<Icon>& iconList() {
    static const std::vector<Icon> list{
        {"play", play},          {"restart", restart},  {"share", share},
        {"shop", shop},          {"knife", knife},      {"sound_on", soundOn},
        {"sound_off", soundOff}, {"music_on", musicOn}, {"music_off", musicOff},
        {"settings", settings},  {"star", star},        {"back", back},
        {"gift", gift},          {"video", video},      {"close", close},
        {"lock", lock},          {"check", check},
    };
    return list;
}

}  // namespace

const std::vector<std::string>& IconArt::names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> n;
        for (const Icon& i : iconList()) {
            // The prefix is spelled out again in addAll(); the two must match for these names to
            // find their sprites.
            n.push_back(std::string("icon_") + i.name);
        }
        return n;
    }();
    return list;
}

void IconArt::addAll(SpriteSet& out) {
    for (const Icon& icon : iconList()) {
        SpriteMeta meta;
        meta.kind = "ui_icon";
        // One pixel per unit: icons are measured in pixels, not in world units.
        meta.pixelsPerUnit = 1.0f;
        meta.extra["tint"] = "white, tint freely";
        out.add(std::string("icon_") + icon.name, icon.draw(), std::move(meta));
    }
}

}  // namespace rimblade::artgen
