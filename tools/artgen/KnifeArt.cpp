/*
 * Draws the knife skins and derives further sprites from them. A skin function paints one knife
 * with its tip at the top: it describes the parts as shapes, lays a single ink outline under their
 * union, then fills the parts so that later ones hide the joints of earlier ones. Shared paints
 * supply the blade, metal and handle shading. The export walks the skin table, draws each knife
 * once and produces from that canvas a flipped copy, a darkened copy and, for the first skin, a
 * small count icon, before giving the canvas itself away.
 */
#include "tools/artgen/KnifeArt.h"

#include <cmath>
#include <numbers>

namespace rimblade::artgen {

namespace {

// The vertical axis of the knives. Outlines mix it with literal x positions laid out around 36 (22
// and 50 in classic()), so a different canvas width would shift some points and not others.
constexpr float kCx = KnifeArt::kWidth * 0.5f;
constexpr float kPi = std::numbers::pi_v<float>;

// Blade faces: the left half catches the light, the right half is in shade, as on a ground
// edge; a soft vertical fade keeps it from looking flat.
Paint bladePaint(Color light, Color shade, float split = kCx) {
    // The explicit Paint{} is needed: a lambda would have to become a std::function and then a
    // Paint, and C++ applies only one user-defined conversion implicitly.
    return Paint{[=](Vec2 p) {
        const float t = smoothstep(split - 0.8f, split + 0.8f, p.x);
        // Full brightness at y = 0, 0.94 at 70 and 0.88 at 140; it goes on falling below that.
        const float fade = 1.0f - 0.12f * (p.y / 140.0f);
        return mix(light, shade, t).scaled(fade);
    }};
}

Paint metalPaint(Color base) {
    return Paint{[=](Vec2 p) {
        const float t = std::abs(p.x - kCx) / 30.0f;
        // Starts 20% of the way to the dark shade on the axis and reaches it 24 pixels out, so
        // narrow parts stay bright and wide guards darken towards their ends.
        return mix(lighten(base, 0.35f), darken(base, 0.3f), std::clamp(t + 0.2f, 0.0f, 1.0f));
    }};
}

// Cylinder shading across a handle of the given half width.
Paint roundPaint(Color base, float halfWidth) {
    return Paint{[=](Vec2 p) {
        const float u = (p.x - kCx) / halfWidth;
        // Brightest at u = -0.35, left of the axis, where the factor below comes to 1.2; it falls
        // to about 0.91 at the right edge. The half width must not be zero.
        const float lit = 1.0f - std::clamp(std::abs(u + 0.35f), 0.0f, 1.3f) * 0.5f;
        return base.scaled(0.75f + 0.45f * lit);
    }};
}

// A canvas with the drawing steps the skins share. Call outline() first, with the union of the
// parts: outlining parts one by one would put ink lines across the joints.
struct Knife {
    Canvas canvas{KnifeArt::kWidth, KnifeArt::kHeight};

    // The dark outline under every part keeps the knife readable on any background.
    void outline(const Shape& silhouette) { canvas.fill(silhouette.offset(2.5f), kInk); }
    void fill(const Shape& s, const Paint& p) { canvas.fill(s, p); }
    void line(Vec2 a, Vec2 b, float w, Color c) { canvas.fill(Shape::line(a, b, w), c); }
};

// Takes the y of both ends instead of a centre: 152 and 238 give a box centred on 195 with a half
// height of 43.
Shape handleBox(float top, float bottom, float halfWidth, float r = 7.0f) {
    return Shape::box({kCx, (top + bottom) * 0.5f}, {halfWidth, (bottom - top) * 0.5f}, r);
}

// The highlight is moved up and left of the middle, so the flat circle reads as a dome.
void rivet(Knife& k, Vec2 at) {
    k.fill(Shape::circle(at, 4.0f),
           Paint::radial(at - Vec2{1.5f, 1.5f}, 5.0f, Color::hex(0xF4F4F4), Color::hex(0x8A8A8A)));
}

Canvas classic() {
    Knife k;
    const Shape blade = Shape::polygon({{kCx, 6}, {50, 46}, {49, 140}, {23, 140}, {22, 46}});
    const Shape guard = Shape::box({kCx, 147}, {25, 7}, 4);
    const Shape handle = handleBox(152, 238, 12);
    const Shape pommel = Shape::circle({kCx, 240}, 11);
    k.outline(blade | guard | handle | pommel);
    k.fill(blade, bladePaint(Color::hex(0xF2F6FA), Color::hex(0xA9B6C4)));
    k.line({kCx, 20}, {kCx, 136}, 1.5f, Color::hex(0x7D8A98));
    k.fill(handle, roundPaint(Color::hex(0x9A5A2C), 12));
    for (float y : {170.0f, 196.0f, 222.0f}) {
        // Binding lines, rising 6 pixels across the handle's full width of 24.
        k.line({24, y}, {48, y - 6}, 2.0f, Color::hex(0x6A3A18));
    }
    // Filled after the handle, whose top at 152 lies under the guard's lower edge at 154.
    k.fill(guard, metalPaint(Color::hex(0xB8C2CC)));
    k.fill(pommel, metalPaint(Color::hex(0xB8C2CC)));
    return k.canvas;
}

Canvas chef() {
    Knife k;
    const Shape blade = Shape::polygon(
        {{24, 6}, {34, 14}, {46, 34}, {53, 60}, {56, 96}, {56, 140}, {20, 140}, {20, 20}});
    const Shape bolster = Shape::box({38, 146}, {19, 7}, 3);
    const Shape handle = handleBox(150, 246, 14, 11);
    k.outline(blade | bolster | handle);
    // The split lies left of the axis, so the lit part is a narrow strip along the spine and the
    // rest of the wide blade is in shade.
    k.fill(blade, bladePaint(Color::hex(0xEEF2F6), Color::hex(0xB9C4CF), 30.0f));
    // The ground edge: its outer side reuses the blade's right-hand points, and its inner side
    // runs back about 5 pixels further in.
    k.fill(Shape::polygon(
               {{46, 34}, {53, 60}, {56, 96}, {56, 140}, {51, 140}, {51, 96}, {48, 62}, {41, 38}}),
           Color::hex(0xFFFFFF));
    k.fill(handle, roundPaint(Color::hex(0x2A2A32), 14));
    for (float y : {170.0f, 198.0f, 226.0f}) {
        rivet(k, {kCx, y});
    }
    k.fill(bolster, metalPaint(Color::hex(0xC4CCD4)));
    return k.canvas;
}

Canvas dagger() {
    Knife k;
    const Shape blade = Shape::polygon({{kCx, 4}, {47, 40}, {46, 136}, {26, 136}, {25, 40}});
    const Shape guard = Shape::box({kCx, 142}, {30, 6}, 5) | Shape::circle({6, 142}, 7) |
                        Shape::circle({66, 142}, 7);
    const Shape grip = handleBox(148, 226, 10, 5);
    const Shape pommel = Shape::circle({kCx, 234}, 13);
    k.outline(blade | guard | grip | pommel);
    k.fill(blade, bladePaint(Color::hex(0xF4F7FA), Color::hex(0xAEB9C6)));
    k.fill(Shape::line({kCx, 34}, {kCx, 128}, 5.0f), Color::hex(0x8D9AAA));
    k.fill(grip, roundPaint(Color::hex(0xB02A2A), 10));
    for (int i = 0; i < 7; ++i) {
        const float y = 154.0f + 11.0f * static_cast<float>(i);
        // The intersection with the grip trims the slanted strokes, so none spills over the
        // outline.
        k.fill(Shape::line({27, y + 5}, {45, y - 3}, 3.0f) & grip, Color::hex(0x6A1010));
    }
    const Color gold = Color::hex(0xF2C230);
    k.fill(guard, metalPaint(gold));
    k.fill(pommel, Paint::radial({kCx - 4, 230}, 15, lighten(gold, 0.5f), darken(gold, 0.3f)));
    // The gem goes on after the guard it sits on, or the guard would cover it.
    k.fill(Shape::circle({kCx, 142}, 4.5f), Color::hex(0x2AB0FF));
    return k.canvas;
}

Canvas katana() {
    Knife k;
    const Shape blade = Shape::polygon({{28, 140}, {28, 26}, {44, 6}, {44, 140}});
    const Shape tsuba = Shape::ellipse({kCx, 146}, 22, 8);
    const Shape handle = handleBox(150, 240, 10, 4);
    const Shape cap = Shape::box({kCx, 244}, {11, 6}, 3);
    k.outline(blade | tsuba | handle | cap);
    // The colours are swapped here: the darker one goes left, to the spine, and the brighter one
    // right, to the cutting edge.
    k.fill(blade, bladePaint(Color::hex(0xDCE3EA), Color::hex(0xF8FBFF), 38.0f));
    // The temper line along the edge.
    k.fill(Shape::polygon({{38, 140},
                           {38, 110},
                           {40, 96},
                           {38, 80},
                           {40, 64},
                           {38, 48},
                           {40, 28},
                           {44, 16},
                           {44, 140}}),
           Color::hex(0xFFFFFF).withAlpha(0.75f));
    k.line({28, 140}, {28, 26}, 2.0f, Color::hex(0x8893A0));
    k.fill(handle, Color::hex(0xF0EBE0));
    for (int i = 0; i < 6; ++i) {
        const float y = 158.0f + 14.0f * static_cast<float>(i);
        // Diamonds 14 pixels high at a spacing of 14, so they touch tip to tip and the pale handle
        // shows as triangles along both sides.
        k.fill(Shape::polygon({{26, y}, {kCx, y - 7}, {46, y}, {kCx, y + 7}}) & handle,
               Color::hex(0x1E1E2A));
    }
    // Painted over the finished handle and blade to hide the place where they meet.
    k.fill(tsuba, Paint::radial({kCx - 6, 143}, 22, Color::hex(0x8A7A50), Color::hex(0x2A2418)));
    k.fill(cap, Color::hex(0x1E1E2A));
    return k.canvas;
}

Canvas kunai() {
    Knife k;
    const Shape blade = Shape::polygon({{kCx, 4}, {53, 72}, {45, 122}, {27, 122}, {19, 72}});
    const Shape grip = handleBox(124, 214, 7, 3);
    const Shape ring = Shape::ring({kCx, 232}, 9, 17);
    // Growing the ring also narrows its hole, so ink shows on the inside of the ring as well. It
    // also fills the one-pixel gap between the grip's end (214) and the ring's top (215).
    k.outline(blade | grip | ring);
    k.fill(blade, bladePaint(Color::hex(0x7E8896), Color::hex(0x3C4450)));
    k.line({kCx, 14}, {kCx, 118}, 2.0f, Color::hex(0xB8C2CE));
    k.fill(grip, Color::hex(0x2C2C34));
    for (int i = 0; i < 8; ++i) {
        const float y = 130.0f + 11.0f * static_cast<float>(i);
        // The tilted wraps are a pixel wider than the grip on each side and are clipped to it, so
        // they reach both edges cleanly.
        k.fill(Shape::box({kCx, y}, {8, 3.5f}, 2, 0.3f) & grip, Color::hex(0xC03030));
    }
    k.fill(ring, metalPaint(Color::hex(0x6A7482)));
    return k.canvas;
}

Canvas crystal() {
    Knife k;
    const Shape blade = Shape::polygon({{kCx, 4}, {52, 50}, {46, 138}, {26, 138}, {20, 50}});
    const Shape guard = Shape::polygon({{8, 140}, {kCx, 134}, {64, 140}, {kCx, 156}});
    const Shape handle = handleBox(152, 232, 10, 5);
    const Shape gem = Shape::polygon({{kCx, 230}, {48, 242}, {kCx, 254}, {24, 242}});
    k.outline(blade | guard | handle | gem);
    k.fill(blade, bladePaint(Color::hex(0xC8F8FF), Color::hex(0x4CC8F0)));
    // Facet lines.
    k.line({kCx, 6}, {kCx, 136}, 1.5f, Color::hex(0xFFFFFF).withAlpha(0.8f));
    // Two facets run from the blade's widest corners to one point on the axis, white on the lit
    // side and blue on the shaded one. Moving the corners at y = 50 means moving these ends too.
    k.line({20, 50}, {kCx, 80}, 1.2f, Color::hex(0xFFFFFF).withAlpha(0.6f));
    k.line({52, 50}, {kCx, 80}, 1.2f, Color::hex(0x2A90C0).withAlpha(0.6f));
    k.line({23, 100}, {kCx, 120}, 1.2f, Color::hex(0xFFFFFF).withAlpha(0.5f));
    k.fill(guard, metalPaint(Color::hex(0xC8D4E0)));
    k.fill(handle, roundPaint(Color::hex(0x2A3E8A), 10));
    // The blade paint's fade depends on y alone, so down here, around y = 242, it has dropped to
    // about 0.79 and the gem comes out darker than its two colours.
    k.fill(gem, bladePaint(Color::hex(0x9AF4FF), Color::hex(0x2AA0D8)));
    return k.canvas;
}

Canvas flame() {
    Knife k;
    std::vector<Vec2> edge;
    // A wavy blade: both edges follow the same wave, narrowing to the tip.
    for (int i = 0; i <= 12; ++i) {
        const float y = 140.0f - 11.0f * static_cast<float>(i);
        const float w = 12.0f * (1.0f - static_cast<float>(i) / 14.0f);
        // The sine steps through 0, 1, 0, -1, so the blade sways 5 pixels either way. For i = 1, y
        // is 129, the half width 11.14, and the edges lie at +16.14 and -6.14 from the axis.
        edge.push_back({kCx + w + 5.0f * std::sin(static_cast<float>(i) * kPi / 2.0f), y});
    }
    edge.push_back({kCx, 4});
    // Runs back down the left side, so that the points go round the outline in order. The sway has
    // the same sign as on the right, which bends the blade without changing its width.
    for (int i = 12; i >= 0; --i) {
        const float y = 140.0f - 11.0f * static_cast<float>(i);
        const float w = 12.0f * (1.0f - static_cast<float>(i) / 14.0f);
        edge.push_back({kCx - w + 5.0f * std::sin(static_cast<float>(i) * kPi / 2.0f), y});
    }
    const Shape blade = Shape::polygon(edge);
    const Shape guard = Shape::box({kCx, 146}, {24, 7}, 7);
    const Shape handle = handleBox(150, 236, 11, 6);
    const Shape pommel = Shape::star({kCx, 240}, 5, 14, 7);
    k.outline(blade | guard | handle | pommel);
    k.fill(blade, Paint{[](Vec2 p) {
               // Yellow at the tip to red at the base, with a hard step from brighter to darker at
               // the axis in place of bladePaint's short ramp.
               return mix(Color::hex(0xFFE45A), Color::hex(0xFF3A1A), p.y / 140.0f)
                   .scaled(p.x < kCx ? 1.1f : 0.9f);
           }});
    k.fill(handle, roundPaint(Color::hex(0x3A1A10), 11));
    for (float y : {166.0f, 192.0f, 218.0f}) {
        k.fill(Shape::box({kCx, y}, {12, 3}, 1.5f), Color::hex(0xF2B030));
    }
    k.fill(guard, metalPaint(Color::hex(0xF2A030)));
    k.fill(pommel, metalPaint(Color::hex(0xFF6A2A)));
    return k.canvas;
}

Canvas bone() {
    Knife k;
    std::vector<Vec2> outlinePts{{kCx - 2, 6}, {24, 40}, {22, 140}};
    // Serrated edge on the right.
    for (int i = 0; i <= 10; ++i) {
        const float y = 140.0f - 10.0f * static_cast<float>(i);
        // Teeth alternate between x = 50 and 44 every 10 pixels. The loop climbs from y = 140 to
        // 40 because the list has just come down the left side; going downwards would make the
        // outline cross itself.
        outlinePts.push_back({i % 2 == 0 ? 50.0f : 44.0f, y});
    }
    outlinePts.push_back({48, 36});
    const Shape blade = Shape::polygon(outlinePts);
    const Shape guard = Shape::ellipse({kCx, 146}, 24, 8);
    const Shape handle = handleBox(150, 238, 11, 9);
    const Shape knob = Shape::circle({28, 240}, 9) | Shape::circle({44, 240}, 9);
    k.outline(blade | guard | handle | knob);
    k.fill(blade, bladePaint(Color::hex(0xFFF8E6), Color::hex(0xD8CCAE), 30.0f));
    k.line({28, 60}, {28, 132}, 2.0f, Color::hex(0xBCAE8E));
    k.fill(handle, roundPaint(Color::hex(0x7A4A28), 11));
    for (int i = 0; i < 7; ++i) {
        const float y = 158.0f + 12.0f * static_cast<float>(i);
        k.line({25, y}, {47, y + 5}, 3.0f, Color::hex(0x4A2A12));
    }
    k.fill(guard, Paint::radial({kCx - 6, 143}, 24, Color::hex(0xFFF8E6), Color::hex(0xC8B890)));
    // One gradient spans both circles, so the two knobs are lit as a single end piece.
    k.fill(knob, Paint::radial({kCx - 6, 236}, 18, Color::hex(0xFFF8E6), Color::hex(0xC8B890)));
    return k.canvas;
}

Canvas royal() {
    Knife k;
    const Shape blade = Shape::polygon({{kCx, 4}, {48, 34}, {47, 134}, {25, 134}, {24, 34}});
    const Shape guard =
        Shape::polygon({{2, 132}, {kCx, 140}, {70, 132}, {60, 150}, {kCx, 154}, {12, 150}});
    const Shape handle = handleBox(150, 226, 9, 4);
    const Shape pommel = Shape::polygon({{kCx, 224}, {50, 238}, {kCx, 252}, {22, 238}});
    k.outline(blade | guard | handle | pommel);
    k.fill(blade, bladePaint(Color::hex(0xF6F8FB), Color::hex(0xB2BECC)));
    // A gold inlay that stops 8 pixels short of the blade's end and leaves steel on both sides.
    k.fill(Shape::polygon({{kCx, 30}, {40, 44}, {39, 126}, {33, 126}, {32, 44}}),
           metalPaint(Color::hex(0xF2C230)));
    k.fill(handle, roundPaint(Color::hex(0x6A2AA8), 9));
    for (int i = 0; i < 6; ++i) {
        k.fill(Shape::circle({kCx, 160.0f + 12.0f * static_cast<float>(i)}, 3.0f),
               Color::hex(0xF2C230));
    }
    k.fill(guard, metalPaint(Color::hex(0xF2C230)));
    // The stones in guard and pommel follow the metal they are set in.
    k.fill(Shape::circle({kCx, 145}, 6.5f),
           Paint::radial({kCx - 2, 143}, 7, Color::hex(0xFF9AA8), Color::hex(0xC0102A)));
    k.fill(pommel, metalPaint(Color::hex(0xF2C230)));
    k.fill(Shape::circle({kCx, 238}, 5), Color::hex(0xC0102A));
    return k.canvas;
}

Canvas neon() {
    Knife k;
    const Shape blade = Shape::polygon({{kCx, 6}, {46, 30}, {46, 138}, {26, 138}, {26, 30}});
    const Shape hilt = handleBox(140, 236, 12, 5);
    const Shape emitter = Shape::box({kCx, 143}, {16, 6}, 3);
    // The glow goes under everything else and calls the canvas directly, as Knife::fill() has no
    // softness argument.
    k.canvas.fill(blade.offset(9.0f), Color::hex(0xFF3AD8).withAlpha(0.45f), 12.0f);
    // The blade is left out of the outline on purpose: a dark rim would cut it off from its glow.
    k.outline(hilt | emitter);
    k.fill(blade, Color::hex(0xFF5AE0));
    // Shrunk by 5 pixels, so a pale core 10 wide remains in the 20-wide blade with a pink border
    // round it.
    k.fill(blade.offset(-5.0f), Color::hex(0xFFE8FA));
    k.fill(hilt, roundPaint(Color::hex(0x2A2A36), 12));
    for (float y : {164.0f, 188.0f, 212.0f}) {
        k.fill(Shape::box({kCx, y}, {12, 3}, 1.5f), Color::hex(0x3AF0FF));
    }
    k.fill(emitter, metalPaint(Color::hex(0x9AA4B4)));
    return k.canvas;
}

struct Skin {
    const char* name;
    Canvas (*draw)();
};

// The order matters: a skin's position becomes its "index" in the metadata, and the first entry
// also supplies the knife-count icon. Append new skins at the end to keep both.
const std::vector<Skin>& skinList() {
    static const std::vector<Skin> list{
        {"classic", classic}, {"chef", chef},       {"dagger", dagger}, {"katana", katana},
        {"kunai", kunai},     {"crystal", crystal}, {"flame", flame},   {"bone", bone},
        {"royal", royal},     {"neon", neon},
    };
    return list;
}

// The shop's locked look: the knife's shape in dark slate with a hint of its shading.
Canvas silhouette(const Canvas& knife) {
    Canvas out = knife;
    out.map([](const Color& c, Vec2) {
        // grey() gives three equal channels, so reading one is enough.
        const float l = grey(c).r;
        // Black maps to 0.1 and white to 0.22, so the shading survives only faintly; alpha is
        // kept, and the outline with it.
        const float v = 0.1f + 0.12f * l;
        return Color{v, v, v + 0.04f, c.a};
    });
    return out;
}

// The HUD's knife-count icon: the knife's shape in white with a dark rim just inside its edge,
// so that tinted for a knife still to throw or for one thrown it reads against a light sky as
// well as a dark one.
Canvas countIcon(const Canvas& knife) {
    constexpr int kRim = 7;  // pixels at full size, about 3.5 once halved
    Canvas icon(knife.width(), knife.height());
    // Beyond the canvas counts as outside, so a knife touching the border still gets its rim
    // there. The bounds are tested first, which keeps pixel() to coordinates within the picture.
    const auto clear = [&](int x, int y) {
        return x < 0 || y < 0 || x >= knife.width() || y >= knife.height() ||
               knife.pixel(x, y).a < 0.5f;
    };
    for (int y = 0; y < knife.height(); ++y) {
        for (int x = 0; x < knife.width(); ++x) {
            const Color c = knife.pixel(x, y);
            if (c.a <= 0.0f) {
                icon.setPixel(x, y, kClear);
                continue;
            }
            // How far the nearest pixel outside the shape is, up to the rim's width.
            float nearest = static_cast<float>(kRim) + 1.0f;
            for (int dy = -kRim; dy <= kRim; ++dy) {
                for (int dx = -kRim; dx <= kRim; ++dx) {
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    // The cheap distance test comes first and skips the pixel lookup for offsets
                    // that cannot improve the result. Corners of the square window beyond 8 are
                    // never accepted.
                    if (d < nearest && clear(x + dx, y + dy)) {
                        nearest = d;
                    }
                }
            }
            // Up to 6 pixels from the outside is pure ink, 7 is about 74% white, and 7.5 or more
            // is fully white.
            const float inside = smoothstep(kRim - 1.0f, kRim + 0.5f, nearest);
            // The original alpha is kept, so the soft edge of the knife stays soft.
            icon.setPixel(x, y, mix(kInk, kWhite, inside).withAlpha(c.a));
        }
    }
    return icon;
}

// Halves the size by averaging 2x2 blocks (in premultiplied colour, like the renderer would).
Canvas halved(const Canvas& source) {
    // Integer division: with an odd size the last column or row is dropped.
    Canvas out(source.width() / 2, source.height() / 2);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    const Color c = source.pixel(2 * x + i, 2 * y + j);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            // Dividing by the summed alpha keeps transparent neighbours from darkening the colour:
            // one opaque white pixel and three clear ones give white at alpha 0.25. An entirely
            // clear block skips the division by zero.
            out.setPixel(x, y, a > 0 ? Color{r / a, g / a, b / a, a / 4.0f} : kClear);
        }
    }
    return out;
}

}  // namespace

// Bare skin names in table order, without the "knife_" prefix the sprites carry. Built once, on
// the first call.
const std::vector<std::string>& KnifeArt::skins() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Skin& s : skinList()) {
            n.emplace_back(s.name);
        }
        return n;
    }();
    return names;
}

void KnifeArt::addAll(SpriteSet& out) {
    int index = 0;
    for (const Skin& skin : skinList()) {
        const std::string name = std::string("knife_") + skin.name;
        Canvas knife = skin.draw();
        SpriteMeta meta;
        meta.kind = "knife";
        meta.extra["skin"] = skin.name;
        meta.extra["index"] = index;
        meta.extra["tip"] = "up";

        // Copied while meta is still intact, so skin and index carry over; the tip is then changed
        // to match the flipped picture.
        SpriteMeta fixed = meta;
        fixed.kind = "knife_static";
        fixed.extra["tip"] = "down";
        fixed.extra["note"] =
            "placed with its up axis pointing away from the target, the blade goes into the rim; "
            "a thrown knife sticks with its centre 0.5 units outside the rim";
        out.add(name + "_static", knife.flippedY(), std::move(fixed));

        SpriteMeta locked = meta;
        locked.kind = "knife_locked";
        out.add(name + "_locked", silhouette(knife), std::move(locked));

        if (index == 0) {
            // The rim is added at full size and the picture halved afterwards, which smooths it.
            Canvas icon = countIcon(knife);
            SpriteMeta iconMeta;
            iconMeta.kind = "ui_icon";
            iconMeta.pixelsPerUnit = 1.0f;
            iconMeta.extra["tint"] = "white with a dark rim, tint freely";
            out.add("icon_knife_count", halved(icon), std::move(iconMeta));
        }
        // Last, because it moves from the canvas and metadata that the sprites above are made
        // from.
        out.add(name, std::move(knife), std::move(meta));
        ++index;
    }
}

}  // namespace rimblade::artgen
