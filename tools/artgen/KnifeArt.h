#pragma once

#include <string>
#include <vector>

#include "tools/artgen/SpriteSet.h"

namespace rimblade::artgen {

// The knife skins of the shop. For each skin SKIN: knife_SKIN (thrown knife and shop picture,
// blade tip up), knife_SKIN_static (the pre-placed knife: the same knife tip down, so that with
// its object's up axis pointing away from the target the blade goes into the rim) and
// knife_SKIN_locked (a dark silhouette for the shop). Also icon_knife_count, a small white knife
// with a dark rim for the HUD's knife counter.
class KnifeArt {
public:
    static constexpr int kWidth = 72;
    static constexpr int kHeight = 256;
    // Skin names in shop order.
    static const std::vector<std::string>& skins();
    static void addAll(SpriteSet& out);
};

}  // namespace rimblade::artgen
