#pragma once

#include "tools/artgen/SpriteSet.h"

namespace rimblade::artgen {

// Coins: coin_0..coin_2 (the looks a coin on the target changes between; the shine moves),
// coin_dead (its gold rim round a soft glow once collected), coin_half_left / coin_half_right
// (the two pieces a reward coin bursts into) and icon_coin for the HUD's coin counter.
class CoinArt {
public:
    static constexpr int kSize = 96;  // 0.5 units
    static void addAll(SpriteSet& out);
};

}  // namespace rimblade::artgen
