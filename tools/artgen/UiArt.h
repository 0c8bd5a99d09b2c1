#pragma once

#include "tools/artgen/SpriteSet.h"

namespace rimblade::artgen {

// Screen furniture, in reference pixels: button_COLOUR (400x150 rounded) and
// button_round_COLOUR (160x160) in green, blue, orange, red, purple, yellow and grey; panel
// (a semi-dark rounded sheet); shop_cell (a white rounded square to tint); radial_disc and
// radial_ring (for the radial countdown); white (a plain square for fades and tints);
// particle_dot, particle_shard and particle_star (white, tinted by the particles).
class UiArt {
public:
    static void addAll(SpriteSet& out);
};

}  // namespace rimblade::artgen
