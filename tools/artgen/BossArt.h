#pragma once

#include <string>
#include <vector>

#include "tools/artgen/SpriteSet.h"

namespace rimblade::artgen {

// Ten boss targets, boss_0 .. boss_9: the common disc with a face of its own drawn over it.
// They are as large as the skins, so the target's collider fits them unchanged. A boss level
// breaks with its own particle burst, so bosses need no pieces of their own.
class BossArt {
public:
    // Character of each boss, in boss order.
    static const std::vector<std::string>& characters();
    static void addAll(SpriteSet& out);
};

}  // namespace rimblade::artgen
