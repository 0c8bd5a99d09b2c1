/*
 * Paints the target discs from procedural faces and registers each one with its broken pieces. A
 * face function receives an image point, has polar turn it into disc-centred coordinates, and
 * returns that pixel's colour. makeSkins pairs each face with its rim, ring and stud settings, and
 * addAll walks that table to paint, cut and register. Row order in the table sets both the level
 * ranges and the order of the public name list, so moving a row changes which levels a skin
 * belongs to.
 */
#include "tools/artgen/TargetArt.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "tools/artgen/DiscArt.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/PieceCutter.h"

namespace rimblade::artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFace = DiscArt::kFaceRadius;

struct Polar {
    float x, y, r, angle;
};

// Because y points down, the angle grows clockwise on screen, and it jumps from pi to -pi on the
// left side of the disc. A pattern built on the angle joins there only if it repeats a whole
// number of times per turn.
Polar polar(Vec2 p) {
    const Vec2 c = DiscArt::centre();
    const float x = p.x - c.x;
    const float y = p.y - c.y;
    return {x, y, std::hypot(x, y), std::atan2(y, x)};
}

// Distance to the nearest edge of a hexagon grid with cells `size` pixels across the flats.
float hexEdge(float x, float y, float size) {
    // Hexagon centres form two rectangular lattices, size by size * sqrt(3), shifted half a cell
    // from each other. The helper returns the offset from the nearest centre of one lattice, and
    // the shorter of the two offsets picks the cell.
    const float sx = size;
    const float sy = size * std::sqrt(3.0f);
    auto local = [&](float ox, float oy) {
        float qx = x / sx - ox;
        float qy = y / sy - oy;
        qx -= std::round(qx);
        qy -= std::round(qy);
        return Vec2{qx * sx, qy * sy};
    };
    const Vec2 a = local(0.0f, 0.0f);
    const Vec2 b = local(0.5f, 0.5f);
    const Vec2 q = (a.x * a.x + a.y * a.y) < (b.x * b.x + b.y * b.y) ? a : b;
    // Hexagon with flats left and right at size / 2.
    const float ax = std::abs(q.x);
    const float ay = std::abs(q.y);
    const float inner = size * 0.5f;
    // By symmetry one quadrant is enough: the larger projection onto the flat and slanted side
    // normals reaches size / 2 on the edge. With size 46, the points (23, 0) and (0, 26.56) both
    // give 23, so the result is 0 there, and 23 at the cell centre.
    const float d = std::max(ax, ax * 0.5f + ay * std::sqrt(3.0f) * 0.5f);
    return inner - d;
}

Color woodFace(Vec2 p) {
    const Polar q = polar(p);
    const float warp = Noise::fbm(q.x / 70.0f, q.y / 70.0f, 3, 11u);
    const float rings = q.r / kFace * 9.0f + warp * 1.6f;
    // The eighth power squeezes the cosine wave into thin dark rings: halfway down the wave 0.5
    // becomes about 0.004. Without noise there are nine rings between the centre and the face
    // radius.
    const float line = std::pow(0.5f + 0.5f * std::cos(2.0f * kPi * rings), 8.0f);
    const float grain = Noise::fbm(q.angle * 30.0f, q.r / 6.0f, 3, 12u);
    const Color base = mix(Color::hex(0xE0A86A), Color::hex(0xC98A4E), grain);
    return mix(base, Color::hex(0x8E5A2E), line * 0.75f);
}

Color stoneFace(Vec2 p) {
    const Polar q = polar(p);
    const Noise::Cells cell = Noise::cells(q.x / 58.0f, q.y / 58.0f, 21u);
    const float edge = cell.second - cell.nearest;
    const float grit = Noise::fbm(q.x / 9.0f, q.y / 9.0f, 3, 22u);
    const Color slab = mix(Color::hex(0x8C93A0), Color::hex(0xB4BAC4), cell.id);
    const Color face = slab.scaled(0.88f + 0.24f * grit);
    // Below a gap of 0.05 the pixel is pure joint colour, and above 0.2 it is pure slab.
    const float bevel = smoothstep(0.05f, 0.2f, edge);
    return mix(Color::hex(0x4A4F5A), face, bevel).scaled(0.9f + 0.1f * (1.0f - cell.nearest));
}

Color iceFace(Vec2 p) {
    const Polar q = polar(p);
    const float frost = Noise::fbm(q.x / 60.0f, q.y / 60.0f, 4, 31u);
    const Color deep = mix(Color::hex(0x8FD8F5), Color::hex(0x4AA8DE), q.r / kFace);
    Color c = mix(deep, Color::hex(0xE8FAFF), frost * 0.55f);
    const Noise::Cells cell = Noise::cells(q.x / 95.0f, q.y / 95.0f, 32u);
    const float crack = 1.0f - smoothstep(0.0f, 0.035f, cell.second - cell.nearest);
    c = mix(c, kWhite, crack * 0.65f);
    // Clamping before the even power drops the negative half of the sine, which would otherwise
    // come back as a second set of bands. The bands run from upper left to lower right.
    const float band = std::pow(std::max(0.0f, std::sin((q.x - q.y) / 55.0f)), 12.0f);
    return mix(c, kWhite, band * 0.25f);
}

Color metalFace(Vec2 p) {
    const Polar q = polar(p);
    // Brushed in circles: noise stretched along the angle.
    const float brush = Noise::value(q.r / 1.6f, q.angle * 4.0f, 41u) * 0.5f +
                        Noise::value(q.r / 0.8f, q.angle * 9.0f, 42u) * 0.5f;
    // Doubling the angle gives two opposite highlights, at upper right and lower left, and closes
    // without a seam at the angle's jump.
    const float sheen = 0.5f + 0.5f * std::cos(2.0f * (q.angle + 0.8f));
    const Color base = mix(Color::hex(0x6E7A88), Color::hex(0xD5DCE4), sheen * 0.8f);
    return base.scaled(0.92f + 0.16f * brush);
}

Color candyFace(Vec2 p) {
    const Polar q = polar(p);
    // Six whole repeats per turn let the stripes meet at the angle's jump. The radius term shifts
    // the phase by 1.3 repeats from centre to edge, bending each stripe by 78 degrees.
    const float turns = q.angle / (2.0f * kPi) * 6.0f + q.r / kFace * 1.3f;
    const float s = std::sin(2.0f * kPi * turns);
    // The blend widens towards the centre, where one pixel spans more of the angle. The floor of 8
    // avoids a division by zero and caps the width at about 0.076.
    const float width = 0.02f + 0.45f / std::max(q.r, 8.0f);
    const float stripe = smoothstep(-width, width, s);
    const Color pink = mix(Color::hex(0xFF5C9E), Color::hex(0xE0307A), q.r / kFace);
    return mix(Color::hex(0xFFF2F7), pink, stripe);
}

Color lavaFace(Vec2 p) {
    const Polar q = polar(p);
    const Noise::Cells cell = Noise::cells(q.x / 62.0f, q.y / 62.0f, 51u);
    const float edge = cell.second - cell.nearest;
    const float rock = Noise::fbm(q.x / 14.0f, q.y / 14.0f, 3, 52u);
    const Color basalt =
        mix(Color::hex(0x1E1416), Color::hex(0x3E2A26), rock * 0.7f + cell.id * 0.3f);
    const float glow = std::exp(-edge * 22.0f);
    // This falls off faster than the glow, so yellow stays in the middle of a crack and orange
    // spreads around it. At an edge value of 0.1 the glow weight is about 0.14, leaving mostly
    // basalt.
    const Color hot = mix(Color::hex(0xFF4A10), Color::hex(0xFFD23A), std::exp(-edge * 60.0f));
    return mix(basalt, hot, std::clamp(glow * 1.3f, 0.0f, 1.0f));
}

Color jadeFace(Vec2 p) {
    const Polar q = polar(p);
    const float swirl = Noise::fbm(q.x / 80.0f, q.y / 80.0f, 5, 61u);
    // Zero crossings of the sine become narrow pale veins, because the small exponent lifts other
    // values quickly: 0.1 already gives 0.45. The absolute value is required, as a fractional
    // power of a negative number is NaN.
    const float vein = std::pow(std::abs(std::sin(swirl * 14.0f + q.x / 140.0f)), 0.35f);
    const Color deep = Color::hex(0x1E8A5E);
    const Color pale = Color::hex(0x7FD6A8);
    return mix(pale, deep, vein).scaled(0.92f + 0.16f * swirl);
}

Color amethystFace(Vec2 p) {
    const Polar q = polar(p);
    constexpr int kFacets = 12;
    const float sector = (q.angle + kPi) / (2.0f * kPi) * kFacets;
    const float index = std::floor(sector);
    const float within = sector - index;
    const float tone = Noise::hash(static_cast<int>(index), 0, 71u);
    const float radial = q.r / kFace;
    // Each facet is split along its middle into a lit and a shaded half.
    const float half = within < 0.5f ? 1.0f : 0.8f;
    Color c = mix(Color::hex(0xC89BFF), Color::hex(0x6A2FB0), radial * 0.6f + tone * 0.4f);
    c = c.scaled(half);
    // Converts the fraction of a facet into arc length in pixels, so the bright seams keep their
    // width at any radius. For example, 0.1 of a facet at radius 100 is 5.2 pixels, past the 2.5
    // where the seam ends.
    const float edgeDist = std::min(within, 1.0f - within) * 2.0f * kPi / kFacets * q.r;
    return mix(lighten(c, 0.55f), c, smoothstep(0.5f, 2.5f, edgeDist));
}

Color honeyFace(Vec2 p) {
    const Polar q = polar(p);
    const float edge = hexEdge(q.x, q.y, 46.0f);
    const float inCell = smoothstep(1.0f, 4.5f, edge);
    const Color wax = Color::hex(0xB06A10);
    // 23 is half the cell size passed to hexEdge, so depth runs from 0 at the wall to 1 at the
    // cell centre. Change both together.
    const float depth = std::clamp(edge / 23.0f, 0.0f, 1.0f);
    const Color honey = mix(Color::hex(0xFFB627), Color::hex(0xFFE08A), depth * 0.8f);
    return mix(wax, honey, inCell);
}

Color galaxyFace(Vec2 p) {
    const Polar q = polar(p);
    // Adding the radius to the angle winds the two arms into spirals, turning them 3.2 radians by
    // the face edge.
    const float twist = q.angle + q.r / kFace * 3.2f;
    const float arms = 0.5f + 0.5f * std::cos(2.0f * twist);
    const float dust = Noise::fbm(q.x / 45.0f, q.y / 45.0f, 4, 91u);
    const float light = std::clamp(arms * dust * 1.6f * (1.1f - q.r / kFace), 0.0f, 1.0f);
    Color c = mix(Color::hex(0x140F3A), Color::hex(0x7A3BD6), light);
    // Cubing keeps cyan to the brightest dust: a light of 0.5 mixes in only 0.1 of it.
    c = mix(c, Color::hex(0x4FE3FF), std::pow(light, 3.0f) * 0.8f);
    const float core = std::exp(-q.r / 40.0f);
    c = mix(c, Color::hex(0xFFE9FF), core * 0.9f);
    // Scattered stars.
    const float sx = std::floor(q.x / 9.0f);
    const float sy = std::floor(q.y / 9.0f);
    const float h = Noise::hash(static_cast<int>(sx), static_cast<int>(sy), 92u);
    if (h > 0.965f) {
        const float cx = (sx + 0.5f) * 9.0f;
        const float cy = (sy + 0.5f) * 9.0f;
        const float d = std::hypot(q.x - cx, q.y - cy);
        // A star is solid within 1.2 pixels of its cell centre and gone at 2.2. That is inside the
        // 4.5 pixel half cell, so no star is cut off by a neighbouring cell that has none.
        c = mix(c, kWhite, std::clamp(2.2f - d, 0.0f, 1.0f));
    }
    return c;
}

struct Skin {
    const char* name;
    DiscArt::Style style;
};

std::vector<Skin> makeSkins() {
    auto style = [](std::uint32_t light, std::uint32_t dark, float rough, Paint::Fn face,
                    std::uint32_t ring, int studs, std::uint32_t stud, unsigned seed) {
        DiscArt::Style s;
        s.rimLight = Color::hex(light);
        s.rimDark = Color::hex(dark);
        s.rimRoughness = rough;
        s.face = Paint{std::move(face)};
        s.ring = Color::hex(ring);
        s.studs = studs;
        s.stud = Color::hex(stud);
        s.seed = seed;
        return s;
    };
    return {
        {"wood", style(0x9A5F32, 0x4E2C14, 0.5f, woodFace, 0x7A4A24, 0, 0, 1)},
        {"stone", style(0x9AA0AA, 0x4D525C, 0.45f, stoneFace, 0x5D636E, 0, 0, 2)},
        {"ice", style(0xE4F8FF, 0x5FA8D8, 0.25f, iceFace, 0xBFEFFF, 0, 0, 3)},
        {"metal", style(0xB9C3CE, 0x47505C, 0.12f, metalFace, 0x8994A2, 12, 0xC9D1DA, 4)},
        {"candy", style(0xFF8CC0, 0xB01F5C, 0.05f, candyFace, 0xFFFFFF, 10, 0xFFFFFF, 5)},
        {"lava", style(0x4A302A, 0x1A0F0E, 0.5f, lavaFace, 0xFF7A1A, 0, 0, 6)},
        {"jade", style(0x2FA874, 0x10553A, 0.2f, jadeFace, 0xE8C35A, 8, 0xF0CF6A, 7)},
        {"amethyst", style(0xA978E8, 0x3E1673, 0.15f, amethystFace, 0xE6D4FF, 0, 0, 8)},
        {"honey", style(0xE09A2A, 0x7A4608, 0.3f, honeyFace, 0x8A5208, 0, 0, 9)},
        {"galaxy", style(0x5CE1FF, 0x7A2AC8, 0.1f, galaxyFace, 0x9AF0FF, 16, 0xFFFFFF, 10)},
    };
}

}  // namespace

const std::vector<std::string>& TargetArt::skins() {
    // Built once from the table that addAll draws, which keeps names and sprites in step. The
    // reference stays valid until the program exits.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Skin& s : makeSkins()) {
            n.emplace_back(s.name);
        }
        return n;
    }();
    return names;
}

void TargetArt::addAll(SpriteSet& out) {
    int range = 0;
    for (const Skin& skin : makeSkins()) {
        Canvas disc = DiscArt::paint(skin.style);
        const std::string name = std::string("target_") + skin.name;
        // Cutting has to come before the disc is moved into the set below, since the canvas must
        // not be read after that.
        PieceCutter::addPieces(out, name, disc, DiscArt::centre(), skin.style.seed * 31u);
        SpriteMeta meta;
        meta.kind = "target";
        meta.extra["skin"] = skin.name;
        meta.extra["range"] = range;
        // Range 0 gives levels 1 to 20, and range 9 gives 181 to 200.
        meta.extra["levels"] = {range * 20 + 1, range * 20 + 20};
        meta.extra["radius"] = DiscArt::kRadius / kPixelsPerUnit;
        out.add(name, std::move(disc), std::move(meta));
        ++range;
    }
}

}  // namespace rimblade::artgen
