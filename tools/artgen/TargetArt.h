#pragma once

#include <string>
#include <vector>

#include "tools/artgen/SpriteSet.h"

namespace rimblade::artgen {

// The ten target skins, one per range of 20 levels, each with its four break-apart pieces:
// target_SKIN and target_SKIN_piece1..4.
class TargetArt {
public:
    // Skin names in range order (levels 1-20 first).
    static const std::vector<std::string>& skins();
    static void addAll(SpriteSet& out);
};

}  // namespace rimblade::artgen
