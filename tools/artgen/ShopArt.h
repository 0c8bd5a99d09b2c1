#pragma once

#include "tools/artgen/SpriteSet.h"

namespace rimblade::artgen {

// The knife shop's own furniture: shop_plinth (a world sprite: a pool of light on a stone
// pedestal that the preview knife stands over, so a locked knife's black silhouette still reads)
// and shop_price_tag (a dark pill, 360x100, that the coin icon and the price sit on).
class ShopArt {
public:
    static void addAll(SpriteSet& out);
};

}  // namespace rimblade::artgen
