#include "tools/artgen/ArtGenerator.h"

#include "tools/artgen/BossArt.h"
#include "tools/artgen/TargetArt.h"

namespace rimblade::artgen {

SpriteSet ArtGenerator::generate() {
    SpriteSet out;
    TargetArt::addAll(out);
    BossArt::addAll(out);
    return out;
}

}  // namespace rimblade::artgen
