#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng

// A coin reward shown as coins rising from the bottom of the screen, between 40 % and 90 % of
// its width, one a frame. Each coin is paid the moment it appears: through the daily reward,
// which keeps the coins still to pay with the wallet, or straight into the wallet when there
// is no daily reward.
class RewardCoins {
public:
    // Waits `delay` seconds, then makes `coinNumber` coins from `coinTemplate` in the scene of
    // `owner`, the component the routine is started on. The generator is reseeded for each.
    static eng::Routine Rising(eng::Component& owner, eng::Ref<eng::GameObject> coinTemplate,
                               int coinNumber, float delay);
};
