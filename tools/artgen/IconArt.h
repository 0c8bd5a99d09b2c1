#pragma once

#include <string>
#include <vector>

#include "tools/artgen/SpriteSet.h"

namespace rimblade::artgen {

// Button icons, white on transparent so a tint colours them: icon_play, icon_restart,
// icon_share, icon_shop, icon_knife, icon_sound_on, icon_sound_off, icon_music_on,
// icon_music_off, icon_settings, icon_star, icon_back, icon_gift, icon_video, icon_close,
// icon_lock, icon_check. 128x128 reference pixels each.
class IconArt {
public:
    static constexpr int kSize = 128;
    static const std::vector<std::string>& names();
    static void addAll(SpriteSet& out);
};

}  // namespace rimblade::artgen
