#pragma once

#include "tools/artgen/SpriteSet.h"

namespace rimblade::artgen {

// Draws every picture of the game. Deterministic: the same build gives the same bytes.
class ArtGenerator {
public:
    static SpriteSet generate();
};

}  // namespace rimblade::artgen
