#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessaro {

// The timed coin reward. For now only what the menu screen asks of it, with the next reward
// moment kept in game time and not saved; the stored moment on the wall clock comes with the
// reward itself. The first manager wins and survives scene loads.
class DailyRewardManager : public eng::Cloneable<DailyRewardManager> {
public:
    // Durations are counted in ticks of 100 ns.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static DailyRewardManager* Instance() { return instance_.get(); }

    int rewardHours = 6;
    int rewardMinutes = 0;
    int rewardSeconds = 0;
    int minRewardValue = 50;
    int maxRewardValue = 100;

    int StartOrder() const override { return eng::StartOrder::AppManager; }
    void Awake() override;
    void OnDestroy() override;

    // Negative once the moment has passed; a fresh install starts due.
    Ticks TimeUntilNextReward() const;
    bool CanRewardNow() const { return TimeUntilNextReward() <= Ticks::zero(); }
    // The next reward becomes due one wait from now.
    void ResetNextRewardTime();
    // Moves the next reward moment to `remaining` from now.
    void SetTimeUntilNextReward(Ticks remaining);

    int resetRequests() const { return resetRequests_; }

private:
    static eng::Ref<DailyRewardManager> instance_;
    Ticks Now() const;

    Ticks nextRewardTime_{};  // game time of the next reward moment
    int resetRequests_ = 0;
};

}  // namespace Tessaro
