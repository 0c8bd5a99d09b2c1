/*
 * Draws the ten boss discs. Each boss has a function that starts from a tinted blank disc and
 * paints its features over it from back to front, so the order of the fills decides what stays
 * visible. One table pairs the character names with these functions; its order gives both the list
 * of names and the sprite numbers. addAll runs each function, applies the common disc shading to
 * the finished picture and stores it with its metadata.
 */
#include "tools/artgen/BossArt.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "tools/artgen/DiscArt.h"
#include "tools/artgen/Noise.h"

namespace rimblade::artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kF = DiscArt::kFaceRadius;

// Turns face coordinates into canvas pixels: (0, 0) is the disc's centre, (1, 0) the right edge of
// the face and (0, -1) its top, as y grows downwards. Only positions scale this way. Radii, box
// sizes and line widths are given in pixels, so a change of kFaceRadius would move the features
// without resizing them.
Vec2 at(float x, float y) {
    return DiscArt::centre() + Vec2{x * kF, y * kF};
}

// A round eye: white, iris, pupil and a shine, looking towards `look` (-1..1 per axis).
void roundEye(Canvas& c, Vec2 centre, float radius, Color iris, Vec2 look, float irisScale = 0.6f) {
    // The ink disc is 6 px larger than the white painted over it, and what still shows is the
    // outline.
    c.fill(Shape::circle(centre, radius + 6.0f), kInk);
    c.fill(Shape::circle(centre, radius),
           Paint::radial(centre - Vec2{radius * 0.3f, radius * 0.4f}, radius * 1.5f, kWhite,
                         Color::hex(0xCBD3E0)));
    // A full look along one axis moves the iris by 0.3 of the eye's radius. With the default scale
    // of 0.6 it then reaches 0.9 and stays inside, but a look of (1, 1) moves it by about 0.42 and
    // it would reach 1.02, which is why the iris is cut to the eye's circle below.
    const Vec2 irisAt = centre + look * (radius * 0.3f);
    const float irisR = radius * irisScale;
    c.fill(Shape::circle(irisAt, irisR) & Shape::circle(centre, radius),
           Paint::radial(irisAt, irisR, lighten(iris, 0.3f), darken(iris, 0.35f)));
    // Pupil and shine are placed from the iris centre, so they follow the look. Neither is cut to
    // the eye.
    c.fill(Shape::circle(irisAt, irisR * 0.5f), kInk);
    c.fill(Shape::circle(irisAt - Vec2{irisR * 0.35f, irisR * 0.4f}, irisR * 0.22f), kWhite);
}

// A thick slanted brow; `tilt` > 0 lowers the inner end (angry).
void brow(Canvas& c, Vec2 centre, float halfLength, float tilt, bool leftSide, Color color) {
    // The inner end of the left brow lies to its right, hence the sign. For a left brow with half
    // length 52 and tilt 20 the inner end is at (+52, +20) from the centre and the outer end at
    // (-52, -20), so the brow turns about its middle.
    const float dir = leftSide ? 1.0f : -1.0f;
    const Vec2 inner = centre + Vec2{dir * halfLength, tilt};
    const Vec2 outer = centre + Vec2{-dir * halfLength, -tilt};
    c.fill(Shape::line(inner, outer, 26.0f), color);
}

// The blank disc tinted for a boss: a face painted with a soft gradient.
Canvas blank(std::uint32_t rimLight, std::uint32_t rimDark, Paint face, unsigned seed) {
    // Style fields not set here keep their defaults. The callers pass the seeds 101 to 110, one
    // for each boss, so a new boss needs a number of its own to avoid sharing one.
    DiscArt::Style s;
    s.rimLight = Color::hex(rimLight);
    s.rimDark = Color::hex(rimDark);
    s.rimRoughness = 0.15f;
    s.face = std::move(face);
    s.innerRing = false;
    s.seed = seed;
    return DiscArt::paintBlank(s);
}

// The light spot sits up and to the left, about 0.46 face radii from the centre. The farthest
// point of the face is then 1.46 radii away, just short of the gradient's 1.5, so the shading runs
// on to the lower right edge without a flat dark area.
Paint ball(std::uint32_t light, std::uint32_t dark) {
    return Paint::radial(at(-0.3f, -0.35f), kF * 1.5f, Color::hex(light), Color::hex(dark));
}

Canvas tomato() {
    Canvas c = blank(0x3FA34D, 0x1D5A27, ball(0xFF6B4A, 0xB81E14), 101);
    // Leafy crown.
    const Shape leaves = Shape::star(at(0.0f, -0.78f), 5, 62.0f, 22.0f);
    // The usual way to outline a shape in these drawings: first a copy grown by a few pixels in a
    // dark colour, then the shape itself on top.
    c.fill(leaves.offset(5.0f), kInk);
    c.fill(leaves, Color::hex(0x3FBF4F));
    // The two eyes get opposite x looks, so both turn towards the nose.
    roundEye(c, at(-0.36f, -0.18f), 44.0f, Color::hex(0x3A2A1A), {0.3f, 0.3f});
    roundEye(c, at(0.36f, -0.18f), 44.0f, Color::hex(0x3A2A1A), {-0.3f, 0.3f});
    brow(c, at(-0.36f, -0.45f), 52.0f, 20.0f, true, kInk);
    brow(c, at(0.36f, -0.45f), 52.0f, 20.0f, false, kInk);
    // Grimace with teeth.
    const Shape mouth = Shape::box(at(0.0f, 0.42f), {105.0f, 38.0f}, 30.0f);
    c.fill(mouth.offset(6.0f), kInk);
    c.fill(mouth, Color::hex(0x5A0E0E));
    // Five columns from -0.32 to 0.32, each with an upper and a lower tooth. The intersection with
    // the mouth keeps the outer teeth from sticking out past its rounded corners.
    for (int i = 0; i < 5; ++i) {
        const float x = -0.32f + 0.16f * static_cast<float>(i);
        c.fill(Shape::box(at(x, 0.33f), {16.0f, 15.0f}, 4.0f) & mouth, kWhite);
        c.fill(Shape::box(at(x, 0.52f), {16.0f, 15.0f}, 4.0f) & mouth, kWhite);
    }
    // A softness of 6 spreads the edge over 6 px, which makes this a blurred highlight instead of
    // a hard spot.
    c.fill(Shape::ellipse(at(-0.45f, -0.55f), 34.0f, 18.0f), kWhite.withAlpha(0.35f), 6.0f);
    return c;
}

Canvas pumpkin() {
    const Vec2 centre = DiscArt::centre();
    Canvas c = blank(0x6B3A12, 0x2E1808, Paint{[centre](Vec2 p) {
                         const float x = (p.x - centre.x) / kF;
                         // The cosine falls to zero near x = 0.23 and 0.68 on both sides, which
                         // makes the grooves, and the power of 0.6 broadens the bright ribs
                         // between them. In a groove the colour is scaled by 0.78, on the crest of
                         // a rib by 1.
                         const float ribs = std::pow(std::abs(std::cos(x * kPi * 2.2f)), 0.6f);
                         const Color base = mix(Color::hex(0xFF9A2E), Color::hex(0xE0661A),
                                                (p.y - centre.y) / kF * 0.5f + 0.5f);
                         return base.scaled(0.78f + 0.22f * ribs);
                     }},
                     102);
    const Color glow = Color::hex(0xFFE45C);
    // Paints one opening in three passes: a wide blurred glow, a dark rim 5 px wide, then the
    // bright inside. The glow has to come first, since it would otherwise tint the rim and the
    // inside. The inside gradient is centred on the disc, so all the openings look lit by one
    // source.
    auto carve = [&](const Shape& s) {
        c.fill(s.offset(16.0f), glow.withAlpha(0.45f), 14.0f);
        c.fill(s.offset(5.0f), Color::hex(0x5A2A08));
        c.fill(s, Paint::radial(DiscArt::centre(), kF, Color::hex(0xFFF4B0), glow));
    };
    carve(Shape::polygon({at(-0.6f, -0.05f), at(-0.18f, -0.05f), at(-0.36f, -0.45f)}));
    carve(Shape::polygon({at(0.6f, -0.05f), at(0.18f, -0.05f), at(0.36f, -0.45f)}));
    carve(Shape::polygon({at(-0.09f, 0.15f), at(0.09f, 0.15f), at(0.0f, 0.0f)}));
    // The points run along the upper lip from left to right and back along the lower lip, so the
    // outline never crosses itself. Keep that order when adding teeth.
    carve(Shape::polygon({at(-0.62f, 0.3f), at(-0.4f, 0.38f), at(-0.3f, 0.28f), at(-0.16f, 0.4f),
                          at(0.0f, 0.3f), at(0.16f, 0.4f), at(0.3f, 0.28f), at(0.4f, 0.38f),
                          at(0.62f, 0.3f), at(0.35f, 0.7f), at(0.12f, 0.6f), at(0.0f, 0.72f),
                          at(-0.12f, 0.6f), at(-0.35f, 0.7f)}));
    // Stalk.
    c.fill(Shape::box(at(0.02f, -0.82f), {16.0f, 30.0f}, 8.0f, 0.2f).offset(5.0f), kInk);
    c.fill(Shape::box(at(0.02f, -0.82f), {16.0f, 30.0f}, 8.0f, 0.2f), Color::hex(0x4E8A2A));
    return c;
}

Canvas cyclops() {
    const Vec2 centre = DiscArt::centre();
    Canvas c = blank(
        0x2D6E3A, 0x123A1C, Paint{[centre](Vec2 p) {
            // Dividing by 60 makes one noise cell 60 px wide.
            const float n =
                Noise::cells((p.x - centre.x) / 60.0f, (p.y - centre.y) / 60.0f, 103u).nearest;
            const Color base = mix(Color::hex(0x9BE15D), Color::hex(0x4FA83A),
                                   std::hypot(p.x - centre.x, p.y - centre.y) / kF);
            // Values below 0.12 give the darkened colour and values above 0.2 the plain one, with
            // a smooth change between, so dark spots form around the cell points.
            return mix(darken(base, 0.2f), base, smoothstep(0.12f, 0.2f, n));
        }},
        103);
    roundEye(c, at(0.0f, -0.2f), 96.0f, Color::hex(0xE03A3A), {0.0f, 0.25f}, 0.55f);
    // Heavy lid across the top of the eye.
    const Shape lid =
        Shape::circle(at(0.0f, -0.2f), 104.0f) & Shape::box(at(0.0f, -0.62f), {120.0f, 70.0f});
    // The lid is cut from a circle of radius 104, just over the 102 of the eye with its outline,
    // so it hides the outline too. It must be painted after the eye.
    c.fill(lid, Color::hex(0x3F8C2E));
    c.fill(Shape::line(at(-0.45f, -0.45f), at(0.45f, -0.45f), 10.0f) &
               Shape::circle(at(0.0f, -0.2f), 104.0f),
           kInk);
    // Crooked grin with one tooth.
    const Shape mouth = Shape::arc(at(0.0f, 0.2f), 110.0f, kPi * 0.25f, kPi * 0.75f, 22.0f);
    // With y pointing down, angles from a quarter to three quarters of pi cover the bottom of the
    // circle, so the arc curves up at both ends.
    c.fill(mouth.offset(5.0f), kInk);
    c.fill(mouth, Color::hex(0x4A1010));
    c.fill(Shape::polygon({at(0.08f, 0.6f), at(0.22f, 0.58f), at(0.15f, 0.74f)}).offset(2.0f),
           kWhite);
    return c;
}

Canvas skull() {
    Canvas c = blank(0x3A3A44, 0x15151C, ball(0xF4EEDC, 0xBDB39A), 104);
    // Both sockets share this code. The flip is 1 for the left one and -1 for the right, which
    // moves the extra circle 18 px towards the nose and raises the inner corner.
    auto socket = [&](Vec2 p, float flip) {
        const Shape s =
            Shape::ellipse(p, 62.0f, 54.0f) | Shape::circle(p + Vec2{flip * 18.0f, -14.0f}, 50.0f);
        c.fill(s, Color::hex(0x201A20));
        // With a softness of 18 the red glow is full up to 17 px from its centre and gone at 35
        // px. The small bright circle after it forms the core.
        c.fill(Shape::circle(p + Vec2{0.0f, 6.0f}, 26.0f), Color::hex(0xFF3030).withAlpha(0.5f),
               18.0f);
        c.fill(Shape::circle(p + Vec2{0.0f, 6.0f}, 13.0f), Color::hex(0xFFB0A0));
    };
    socket(at(-0.36f, -0.15f), 1.0f);
    socket(at(0.36f, -0.15f), -1.0f);
    c.fill(Shape::polygon({at(0.0f, 0.1f), at(-0.1f, 0.3f), at(0.1f, 0.3f)}).offset(4.0f),
           Color::hex(0x201A20));
    // Teeth: a row of rounded blocks with dark gaps.
    const Shape jaw = Shape::box(at(0.0f, 0.56f), {120.0f, 36.0f}, 14.0f);
    c.fill(jaw.offset(4.0f), Color::hex(0x201A20));
    // Six teeth from -0.42 to 0.42 in steps of 0.168. The dark jaw painted before them shows
    // through as the gaps.
    for (int i = 0; i < 6; ++i) {
        const float x = -0.42f + 0.168f * static_cast<float>(i);
        c.fill(Shape::box(at(x, 0.56f), {16.0f, 32.0f}, 7.0f), Color::hex(0xF4EEDC));
    }
    // Both strokes meet at (0.35, -0.45), which keeps the crack unbroken, and the union paints
    // them as one shape.
    c.fill(Shape::line(at(0.55f, -0.6f), at(0.35f, -0.45f), 6.0f) |
               Shape::line(at(0.35f, -0.45f), at(0.4f, -0.3f), 6.0f),
           Color::hex(0x7A705E));
    return c;
}

Canvas robot() {
    const Vec2 centre = DiscArt::centre();
    Canvas c = blank(0xA8B4C2, 0x3E4A58, Paint{[centre](Vec2 p) {
                         const float t = (p.y - centre.y) / kF * 0.5f + 0.5f;
                         // Marks a seam 4 px thick every 120 px, for example at 100 px above the
                         // centre and at 20 and 140 px below it. std::fmod takes the sign of its
                         // first argument, so 1000 is added to keep it positive above the centre;
                         // without that the spacing would break there.
                         const bool seam =
                             std::abs(std::fmod(p.y - centre.y + 1000.0f, 120.0f) - 60.0f) < 2.0f;
                         const Color base = mix(Color::hex(0x8FA0B4), Color::hex(0x56657A), t);
                         return seam ? darken(base, 0.25f) : base;
                     }},
                     105);
    // Visor with two glowing eyes.
    const Shape visor = Shape::box(at(0.0f, -0.2f), {170.0f, 62.0f}, 40.0f);
    c.fill(visor.offset(7.0f), Color::hex(0x2A323E));
    c.fill(visor, Color::hex(0x0E1620));
    for (float x : {-0.34f, 0.34f}) {
        // The halo is the same box grown by 14 px with a wide soft edge. It goes under the bright
        // box, or it would dull the eye.
        c.fill(Shape::box(at(x, -0.2f), {40.0f, 20.0f}, 10.0f).offset(14.0f),
               Color::hex(0x3AF0FF).withAlpha(0.55f), 16.0f);
        c.fill(Shape::box(at(x, -0.2f), {40.0f, 20.0f}, 10.0f), Color::hex(0xB8FCFF));
    }
    // Grille mouth.
    const Shape grille = Shape::box(at(0.0f, 0.45f), {110.0f, 46.0f}, 16.0f);
    c.fill(grille.offset(6.0f), Color::hex(0x2A323E));
    c.fill(grille, Color::hex(0x1A222C));
    // Four bars from y = 0.32 to 0.584, evenly spaced about the middle of the grille at 0.45.
    for (int i = 0; i < 4; ++i) {
        const float y = 0.32f + 0.088f * static_cast<float>(i);
        c.fill(Shape::box(at(0.0f, y), {96.0f, 5.0f}, 4.0f), Color::hex(0x7C8A9C));
    }
    for (float x : {-0.62f, 0.62f}) {
        for (float y : {-0.55f, 0.45f}) {
            // The gradient starts slightly up and to the left of the rivet's centre, which makes
            // it look raised.
            c.fill(Shape::circle(at(x, y), 12.0f),
                   Paint::radial(at(x - 0.02f, y - 0.02f), 16.0f, Color::hex(0xE0E8F0),
                                 Color::hex(0x56657A)));
        }
    }
    // Antenna light.
    c.fill(Shape::line(at(0.0f, -0.78f), at(0.0f, -0.55f), 12.0f), Color::hex(0x3E4A58));
    // The rod is already drawn, so the glow covers its upper end, and the lamp then goes over the
    // glow.
    c.fill(Shape::circle(at(0.0f, -0.8f), 26.0f), Color::hex(0xFF4040).withAlpha(0.5f), 12.0f);
    c.fill(Shape::circle(at(0.0f, -0.8f), 16.0f), Color::hex(0xFF6A5A));
    return c;
}

Canvas cat() {
    Canvas c = blank(0x4A2A78, 0x1E0F38, ball(0xB98AF0, 0x6A3AAE), 106);
    // The factor is -1 for the left side and 1 for the right; multiplying x by it mirrors the
    // points, so one set of numbers serves both ears. The ear has the dark colour of the face
    // gradient, and the negative offset shrinks it by 14 px for the pink inside.
    for (float side : {-1.0f, 1.0f}) {
        const Shape ear = Shape::polygon(
            {at(side * 0.78f, -0.6f), at(side * 0.62f, -0.98f), at(side * 0.3f, -0.82f)});
        c.fill(ear, Color::hex(0x6A3AAE));
        c.fill(ear.offset(-14.0f), Color::hex(0xFF9EC8));
    }
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 e = at(side * 0.36f, -0.12f);
        const Shape eye = Shape::ellipse(e, 52.0f, 42.0f);
        c.fill(eye.offset(6.0f), kInk);
        c.fill(eye, Paint::radial(e, 52.0f, Color::hex(0xE8FF70), Color::hex(0x7CC22A)));
        c.fill(Shape::ellipse(e, 9.0f, 36.0f), kInk);
        // This offset is not multiplied by the side, so the shine sits at the upper left in both
        // eyes, as from a single light.
        c.fill(Shape::circle(e + Vec2{-18.0f, -16.0f}, 8.0f), kWhite);
    }
    c.fill(Shape::polygon({at(-0.1f, 0.18f), at(0.1f, 0.18f), at(0.0f, 0.3f)}).offset(4.0f),
           Color::hex(0xFF6EA8));
    // Two half circles side by side, centred at -0.1 and 0.1, form the curved mouth below the
    // nose.
    const Shape mouth = Shape::arc(at(-0.1f, 0.3f), 26.0f, 0.0f, kPi, 9.0f) |
                        Shape::arc(at(0.1f, 0.3f), 26.0f, 0.0f, kPi, 9.0f);
    c.fill(mouth, kInk);
    for (float side : {-1.0f, 1.0f}) {
        // The whiskers fan out because dy counts 0.5 at the inner end and 1.6 at the outer: they
        // start at y = 0.275 and 0.33 and end at 0.16 and 0.336.
        for (float dy : {-0.05f, 0.06f}) {
            c.fill(Shape::line(at(side * 0.3f, 0.3f + dy * 0.5f),
                               at(side * 0.8f, 0.24f + dy * 1.6f), 6.0f),
                   kWhite.withAlpha(0.85f));
        }
    }
    return c;
}

Canvas ghost() {
    Canvas c = blank(0xB6A8F0, 0x5A4AA8, ball(0xF4F8FF, 0xAFC4F0), 107);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 e = at(side * 0.32f, -0.2f);
        c.fill(Shape::ellipse(e, 40.0f, 58.0f), Color::hex(0x1A1830));
        c.fill(Shape::circle(e + Vec2{-12.0f, -20.0f}, 13.0f), kWhite);
        c.fill(Shape::circle(e + Vec2{10.0f, 14.0f}, 6.0f), kWhite.withAlpha(0.8f));
        // Only the position of the cheek is mirrored; low alpha and a soft edge let the face show
        // through as a blush.
        c.fill(Shape::ellipse(at(side * 0.55f, 0.18f), 38.0f, 22.0f),
               Color::hex(0xFF8FB0).withAlpha(0.55f), 10.0f);
    }
    const Shape mouth = Shape::ellipse(at(0.0f, 0.42f), 42.0f, 56.0f);
    c.fill(mouth, Color::hex(0x1A1830));
    // The tongue is cut to the mouth, so it cannot spill over the lower lip.
    c.fill(Shape::ellipse(at(0.0f, 0.56f), 26.0f, 20.0f) & mouth, Color::hex(0xE0507A));
    return c;
}

Canvas demon() {
    Canvas c = blank(0x3A0A12, 0x14040A, ball(0xE23A3A, 0x7A0E18), 108);
    for (float side : {-1.0f, 1.0f}) {
        const Shape horn = Shape::polygon({at(side * 0.22f, -0.62f), at(side * 0.56f, -0.5f),
                                           at(side * 0.7f, -0.98f), at(side * 0.5f, -0.72f)});
        c.fill(horn.offset(5.0f), kInk);
        // The gradient ends at y = -0.95, a little below the tip at -0.98. Paint::linear clamps
        // beyond its ends, so the tip simply keeps the dark colour.
        c.fill(horn, Paint::linear(at(0.0f, -0.5f), Color::hex(0xE8DCC0), at(0.0f, -0.95f),
                                   Color::hex(0x8A7A60)));
    }
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 e = at(side * 0.34f, -0.12f);
        // The outer upper corner lies 22 px higher than the inner one, which slants the eye into a
        // scowl. Offsets are multiplied by the side, so the right eye mirrors the left.
        const Shape eye =
            Shape::polygon({e + Vec2{-side * 60.0f, -18.0f}, e + Vec2{side * 52.0f, -40.0f},
                            e + Vec2{side * 46.0f, 26.0f}, e + Vec2{-side * 40.0f, 22.0f}});
        c.fill(eye.offset(6.0f), kInk);
        c.fill(eye, Paint::radial(e, 60.0f, Color::hex(0xFFF27A), Color::hex(0xFFA020)));
        c.fill(Shape::ellipse(e, 8.0f, 22.0f), kInk);
    }
    // Wide grin with fangs.
    const Shape grin =
        Shape::polygon({at(-0.55f, 0.28f), at(0.55f, 0.28f), at(0.3f, 0.62f), at(-0.3f, 0.62f)});
    c.fill(grin.offset(6.0f), kInk);
    c.fill(grin, Color::hex(0x3A0608));
    for (float side : {-1.0f, 1.0f}) {
        // The fangs start at y = 0.28, the upper edge of the grin, and so hang from it without a
        // gap.
        c.fill(Shape::polygon(
                   {at(side * 0.34f, 0.28f), at(side * 0.16f, 0.28f), at(side * 0.25f, 0.5f)}),
               kWhite);
    }
    return c;
}

Canvas owl() {
    const Vec2 centre = DiscArt::centre();
    Canvas c =
        blank(0x6E4A2A, 0x2E1C0E, Paint{[centre](Vec2 p) {
                  const float x = p.x - centre.x;
                  const float y = p.y - centre.y;
                  // Rows of little feather scallops.
                  const float row = std::floor(y / 34.0f);
                  // Moves every other row by half of the 34 px spacing. For odd rows above the
                  // centre std::fmod gives -1, so the shift is -17 instead of 17, which lands on
                  // the same pattern because the two differ by a full spacing.
                  const float shift = std::fmod(row, 2.0f) * 17.0f;
                  // Adding 1000 keeps the argument of std::fmod positive left of the centre too;
                  // the result runs from -17 to 17 across one feather.
                  const float fx = std::fmod(x + 1000.0f + shift, 34.0f) - 17.0f;
                  const float fy = std::fmod(y + 1000.0f, 34.0f) - 34.0f;
                  const float scallop = std::hypot(fx, fy) < 30.0f ? 1.0f : 0.85f;
                  return mix(Color::hex(0xC08A5A), Color::hex(0x8A5A32), y / kF * 0.5f + 0.5f)
                      .scaled(scallop);
              }},
              109);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 e = at(side * 0.38f, -0.12f);
        // Discs of falling size are stacked: a pale one of 92 px, the ink outline of 72, the iris
        // of 66 and the pupil of 34. Each leaves a ring of the one before it visible.
        c.fill(Shape::circle(e, 92.0f), Color::hex(0xF2E2C8));
        c.fill(Shape::circle(e, 66.0f).offset(6.0f), kInk);
        c.fill(Shape::circle(e, 66.0f),
               Paint::radial(e, 66.0f, Color::hex(0xFFD040), Color::hex(0xF08A10)));
        c.fill(Shape::circle(e, 34.0f), kInk);
        c.fill(Shape::circle(e + Vec2{-12.0f, -12.0f}, 10.0f), kWhite);
        // Tufted brow.
        c.fill(Shape::polygon(
                   {at(side * 0.05f, -0.3f), at(side * 0.75f, -0.62f), at(side * 0.55f, -0.4f)}),
               Color::hex(0x4E2E14));
    }
    const Shape beak = Shape::polygon({at(-0.1f, 0.12f), at(0.1f, 0.12f), at(0.0f, 0.42f)});
    c.fill(beak.offset(5.0f), kInk);
    c.fill(beak, Paint::linear(at(0.0f, 0.12f), Color::hex(0xFFD85A), at(0.0f, 0.42f),
                               Color::hex(0xE09018)));
    return c;
}

Canvas king() {
    Canvas c = blank(0x3A1060, 0x160428, ball(0xFF7AD8, 0xB01A8A), 110);
    // Crown.
    const Shape crown =
        Shape::polygon({at(-0.42f, -0.5f), at(-0.46f, -0.9f), at(-0.22f, -0.7f), at(0.0f, -0.98f),
                        at(0.22f, -0.7f), at(0.46f, -0.9f), at(0.42f, -0.5f)});
    c.fill(crown.offset(5.0f), kInk);
    // Runs from near the top of the points down to the crown's base, light to dark.
    c.fill(crown, Paint::linear(at(0.0f, -0.95f), Color::hex(0xFFF0A0), at(0.0f, -0.5f),
                                Color::hex(0xE0A020)));
    c.fill(Shape::circle(at(0.0f, -0.68f), 14.0f), Color::hex(0x3AD0FF));
    // Three eyes.
    roundEye(c, at(-0.42f, -0.12f), 36.0f, Color::hex(0x7A20C0), {0.2f, 0.2f});
    roundEye(c, at(0.42f, -0.12f), 36.0f, Color::hex(0x7A20C0), {-0.2f, 0.2f});
    // The middle eye is painted last, so it would lie over the side eyes wherever they met.
    roundEye(c, at(0.0f, -0.28f), 44.0f, Color::hex(0x20A040), {0.0f, 0.3f});
    // Smug grin.
    const Shape grin = Shape::circle(at(0.0f, 0.1f), 150.0f) &
                       Shape::box(at(0.0f, 0.5f), {150.0f, 60.0f}) &
                       Shape::circle(at(0.0f, -0.35f), 260.0f);
    // The grin is the area shared by two circles and a box: the box cuts the straight upper edge,
    // and the circles round off the rest.
    c.fill(grin.offset(6.0f), kInk);
    c.fill(grin, Color::hex(0x4A0838));
    // Upper teeth along the top of the grin, and a tongue below.
    c.fill(Shape::ellipse(at(0.0f, 0.62f), 70.0f, 36.0f) & grin, Color::hex(0xE0507A));
    // Six teeth from -0.4 to 0.4, painted after the tongue and cut to the grin so that they follow
    // its outline.
    for (int i = 0; i < 6; ++i) {
        const float x = -0.4f + 0.16f * static_cast<float>(i);
        c.fill(Shape::box(at(x, 0.3f), {17.0f, 18.0f}, 5.0f) & grin, kWhite);
    }
    return c;
}

// The name goes into the sprite's metadata and the function returns the picture before the common
// shading.
struct Boss {
    const char* character;
    Canvas (*draw)();
};

// The position in this list is the boss number, so inserting or moving an entry renames the
// sprites after it; add new bosses at the end. The list is built on first use and then kept.
const std::vector<Boss>& bosses() {
    static const std::vector<Boss> list{
        {"tomato", tomato}, {"pumpkin", pumpkin}, {"cyclops", cyclops}, {"skull", skull},
        {"robot", robot},   {"cat", cat},         {"ghost", ghost},     {"demon", demon},
        {"owl", owl},       {"king", king},
    };
    return list;
}

}  // namespace

// Takes the names from the table on the first call, so they cannot get out of step with the sprite
// numbers. The returned reference stays valid, as the list is static.
const std::vector<std::string>& BossArt::characters() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Boss& b : bosses()) {
            n.emplace_back(b.character);
        }
        return n;
    }();
    return names;
}

void BossArt::addAll(SpriteSet& out) {
    int index = 0;
    for (const Boss& boss : bosses()) {
        Canvas picture = boss.draw();
        // Has to follow the drawing, so that the shading works on the face as well as on the blank
        // disc.
        DiscArt::shade(picture);
        SpriteMeta meta;
        meta.kind = "boss";
        meta.extra["character"] = boss.character;
        // Converts the disc's radius from pixels to world units.
        meta.extra["radius"] = DiscArt::kRadius / kPixelsPerUnit;
        out.add("boss_" + std::to_string(index), std::move(picture), std::move(meta));
        ++index;
    }
}

}  // namespace rimblade::artgen
