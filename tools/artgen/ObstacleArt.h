#pragma once

#include <string>
#include <vector>

#include "tools/artgen/SpriteSet.h"

namespace rimblade::artgen {

// Things on the rim that are plainly not knives: obstacle_spikeball, obstacle_apple,
// obstacle_rock, obstacle_gem. Their top points away from the target once placed.
class ObstacleArt {
public:
    static constexpr int kSize = 112;
    static const std::vector<std::string>& looks();
    static void addAll(SpriteSet& out);
};

}  // namespace rimblade::artgen
