/*
 * Builds a round target in layers on one square canvas. The rim is painted as a full disc, the
 * recessed face covers its middle, an optional ring and hub go on top, and a last translucent pass
 * lights the whole. That order matters, since later layers hide earlier ones. A caller that starts
 * from the blank disc gets no lighting and can run the shading pass after its own drawing.
 */
#include "tools/artgen/DiscArt.h"

#include <cmath>
#include <numbers>

#include "tools/artgen/Noise.h"

namespace rimblade::artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

Canvas DiscArt::paint(const Style& style) {
    Canvas canvas = paintBlank(style);
    if (style.innerRing) {
        paintHub(canvas, style);
    }
    // Last, so that rim, face and hub share the same light. Each call lays another coat over the
    // canvas, so a second one would deepen the effect.
    shade(canvas);
    return canvas;
}

Canvas DiscArt::paintBlank(const Style& style) {
    Canvas canvas(kSize, kSize);
    // The rim fills the entire disc, so it must precede the face or it would cover it.
    paintRim(canvas, style);
    paintFace(canvas, style);
    return canvas;
}

void DiscArt::paintRim(Canvas& canvas, const Style& style) {
    const Vec2 c = centre();
    const float rough = style.rimRoughness;
    const unsigned seed = style.seed;
    const Color light = style.rimLight;
    const Color dark = style.rimDark;
    // The rim is lit from the top: a vertical gradient, broken up by a little noise.
    canvas.fill(Shape::circle(c, kRadius), Paint{[=](Vec2 p) {
                    // 0 at the top of the disc, 1 at the bottom.
                    const float t = (p.y - (c.y - kRadius)) / (2.0f * kRadius);
                    // Noise of 0.5 leaves the colour as it is; with roughness 0.3, a value of 0.8
                    // brightens it by 9%.
                    const float n = Noise::fbm(p.x / 18.0f, p.y / 18.0f, 3, seed + 5u);
                    return mix(light, dark, t).scaled(1.0f + rough * (n - 0.5f));
                }});
    // A thin dark edge around the whole disc keeps it crisp on any sky.
    canvas.fill(Shape::ring(c, kRadius - 5.0f, kRadius), kInk.withAlpha(0.85f));
    // Glint along the upper left of the rim.
    canvas.fill(Shape::arc(c, kRadius - 13.0f, kPi * 1.05f, kPi * 1.55f, 5.0f),
                kWhite.withAlpha(0.45f), 3.0f);
    if (style.studs > 0) {
        // Midway between the dark edge's inner side (283) and the face (241.92), so about 262.5
        // from the centre.
        const float mid = (kRadius - 5.0f + kFaceRadius) * 0.5f;
        for (int i = 0; i < style.studs; ++i) {
            // Studs are spread evenly from the right-hand side and run clockwise, as y grows
            // downwards.
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(style.studs);
            const Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * mid;
            canvas.fill(Shape::circle(at + Vec2{1.5f, 2.5f}, 9.0f), kBlack.withAlpha(0.35f), 2.0f);
            canvas.fill(Shape::circle(at, 8.5f),
                        Paint::radial(at - Vec2{3, 3}, 11.0f, lighten(style.stud, 0.6f),
                                      darken(style.stud, 0.35f)));
        }
    }
}

void DiscArt::paintFace(Canvas& canvas, const Style& style) {
    const Vec2 c = centre();
    // The lip between rim and face: a dark groove with a lit lower edge, so the face looks set in.
    canvas.fill(Shape::circle(c, kFaceRadius + 4.0f), darken(style.rimDark, 0.5f));
    // Four pixels smaller than the groove disc, which stays visible as a ring of that width.
    canvas.fill(Shape::circle(c, kFaceRadius), style.face);
    // Inner shadow under the upper rim edge: the face is lower than the rim.
    canvas.fill(Shape::ring(c, kFaceRadius - 22.0f, kFaceRadius), Paint{[=](Vec2 p) {
                    const float d = std::hypot(p.x - c.x, p.y - c.y);
                    // Fades in from nothing 22 pixels inside the face to full strength at its
                    // edge.
                    const float t = smoothstep(kFaceRadius - 22.0f, kFaceRadius, d);
                    // 1 at the top of the face and 0 at the bottom, so the shadow's alpha at the
                    // edge goes from 0.48 above to 0.18 below.
                    const float top = 0.5f - 0.5f * (p.y - c.y) / kFaceRadius;
                    return kBlack.withAlpha(t * (0.18f + 0.3f * top));
                }});
    canvas.fill(Shape::arc(c, kFaceRadius + 1.0f, kPi * 0.15f, kPi * 0.85f, 2.5f),
                kWhite.withAlpha(0.3f), 1.5f);
}

void DiscArt::paintHub(Canvas& canvas, const Style& style) {
    const Vec2 c = centre();
    const float ringRadius = kRadius * 0.44f;
    const Color ring = style.ring;
    // The shadow sits 3 pixels lower and is a little wider than the ring drawn over it, so it
    // shows mainly underneath.
    canvas.fill(Shape::ring(c + Vec2{0, 3}, ringRadius - 6.0f, ringRadius + 6.0f),
                kBlack.withAlpha(0.25f), 3.0f);
    canvas.fill(Shape::ring(c, ringRadius - 5.0f, ringRadius + 5.0f),
                Paint::linear(c - Vec2{0, ringRadius}, lighten(ring, 0.25f),
                              c + Vec2{0, ringRadius}, darken(ring, 0.25f)));
    canvas.fill(Shape::arc(c, ringRadius, kPi * 1.1f, kPi * 1.5f, 3.0f), kWhite.withAlpha(0.35f),
                1.5f);
    // About 31.7 pixels, well inside the ring at 126.7. The hub takes its shades from the ring
    // colour, so one style field recolours both.
    const float hub = kRadius * 0.11f;
    canvas.fill(Shape::circle(c + Vec2{0, 4}, hub + 3.0f), kBlack.withAlpha(0.3f), 4.0f);
    canvas.fill(Shape::circle(c, hub), Paint::radial(c - Vec2{hub * 0.35f, hub * 0.35f}, hub * 1.4f,
                                                     lighten(ring, 0.45f), darken(ring, 0.3f)));
    canvas.fill(Shape::ring(c, hub - 2.5f, hub), darken(ring, 0.45f));
}

void DiscArt::shade(Canvas& canvas) {
    const Vec2 c = centre();
    const Vec2 light = c - Vec2{kRadius * 0.45f, kRadius * 0.55f};
    canvas.fill(Shape::circle(c, kRadius - 1.0f), Paint{[=](Vec2 p) {
                    // Distance from the light in units of 547.2 pixels, 1.9 times the radius.
                    const float d = std::hypot(p.x - light.x, p.y - light.y) / (kRadius * 1.9f);
                    const float glow = std::max(0.0f, 0.16f - d * 0.3f);
                    const float dim = smoothstep(0.55f, 1.05f, d) * 0.22f;
                    // The two never overlap: glow falls from 0.16 to zero at d = 0.533, and
                    // dimming starts at 0.55. In between the result is black with zero alpha,
                    // which changes nothing.
                    return glow > dim ? kWhite.withAlpha(glow) : kBlack.withAlpha(dim);
                }});
}

}  // namespace rimblade::artgen
