/*
 * Runs the addAll of each art group in turn on one SpriteSet that starts empty, then returns the
 * filled set by value, so the groups share nothing here but that set.
 */
#include "tools/artgen/ArtGenerator.h"

#include "tools/artgen/BackgroundArt.h"
#include "tools/artgen/BossArt.h"
#include "tools/artgen/CoinArt.h"
#include "tools/artgen/IconArt.h"
#include "tools/artgen/KnifeArt.h"
#include "tools/artgen/ObstacleArt.h"
#include "tools/artgen/ShopArt.h"
#include "tools/artgen/TargetArt.h"
#include "tools/artgen/UiArt.h"

namespace rimblade::artgen {

SpriteSet ArtGenerator::generate() {
    SpriteSet out;
    TargetArt::addAll(out);
    BossArt::addAll(out);
    KnifeArt::addAll(out);
    CoinArt::addAll(out);
    ObstacleArt::addAll(out);
    BackgroundArt::addAll(out);
    UiArt::addAll(out);
    IconArt::addAll(out);
    ShopArt::addAll(out);
    return out;
}

}  // namespace rimblade::artgen
