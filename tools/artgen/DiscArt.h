#pragma once

#include "tools/artgen/Canvas.h"

namespace rimblade::artgen {

// The round target every skin and boss is built on: a thick disc whose rim is lit from above,
// a recessed face, an inner ring and a hub. All targets share one size.
class DiscArt {
public:
    static constexpr float kRadius = 288.0f;  // 1.5 units
    static constexpr int kSize = 592;         // sprite edge, with room for the outline
    static constexpr float kFaceRadius = kRadius * 0.84f;
    static Vec2 centre() { return {kSize * 0.5f, kSize * 0.5f}; }

    struct Style {
        Color rimLight;
        Color rimDark;
        // Extra texture on the rim: 0 smooth, 1 rough.
        float rimRoughness = 0.3f;
        Paint face = Color{};
        Color ring;
        // Decorations on the rim's midline (rivets, studs); 0 for none.
        int studs = 0;
        Color stud;
        bool innerRing = true;
        unsigned seed = 1;
    };

    static Canvas paint(const Style& style);
    // The rim and face without inner ring and hub, for boss faces drawn over it.
    static Canvas paintBlank(const Style& style);
    // Soft light from the upper left and shade at the lower right over what is drawn so far.
    static void shade(Canvas& canvas);

private:
    static void paintRim(Canvas& canvas, const Style& style);
    static void paintFace(Canvas& canvas, const Style& style);
    static void paintHub(Canvas& canvas, const Style& style);
};

}  // namespace rimblade::artgen
