#pragma once

#include "tools/artgen/SpriteSet.h"

namespace rimblade::artgen {

// Night skies bg_0 .. bg_9, one per range of 20 levels: a vertical gradient in the range's hue,
// a faint haze, stars and a dark line of hills. Drawn at half the reference size (540x960) and
// meant to be stretched over the whole 1080x1920 view (scale 2, or 5.625 x 10 units).
class BackgroundArt {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    static void addAll(SpriteSet& out);
};

}  // namespace rimblade::artgen
