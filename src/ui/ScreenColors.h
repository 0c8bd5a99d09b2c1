#pragma once

#include "engine/core/Math.h"

// The colours every screen of the game shares: the ink of outlines and dark captions, and the
// gold of titles, prices and coin totals.
namespace screen_colors {

inline constexpr eng::Color kInk{0.05f, 0.05f, 0.12f, 1.0f};
inline constexpr eng::Color kGold{1.0f, 0.84f, 0.25f, 1.0f};

}  // namespace screen_colors
