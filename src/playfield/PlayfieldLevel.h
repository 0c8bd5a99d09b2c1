#pragma once

#include <optional>

namespace eng {
class Component;
}

namespace playfield {

inline constexpr int kLevelsPerRange = 20;
inline constexpr int kLastRangedLevel = 200;

// The range of 20 levels a level belongs to: 0 for levels 1 to 20, 1 for 21 to 40, ... 9 for
// 181 to 200. Levels outside 1 to 200 belong to none, and their looks are left alone.
std::optional<int> LevelRangeIndex(int level);

// The level a look follows: the level being played, or while no level of a run has been
// started the stored highest level (1 when none is stored).
int LookLevel(const eng::Component& component);

}  // namespace playfield
