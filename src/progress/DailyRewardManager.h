#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"

namespace Tessaro {

// The timed coin reward. The moment the next reward becomes due lives only in the preference
// store, as a local wall-clock moment in the portable 64-bit date-time form (UTC ticks since
// 0001-01-01 with the local kind in the top bits), read afresh on every question. Local time
// comes from the engine's ILocalClock service; without one the game clock stands in. A fresh
// install starts due. The first manager wins and survives scene loads.
class DailyRewardManager : public eng::Cloneable<DailyRewardManager> {
public:
    // Durations and moments are counted in ticks of 100 ns.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static constexpr std::string_view NextRewardTimePPK = "Tessaro_DAILY_REWARD_TIME";
    // Integer: the coins of a claim not paid into the wallet yet. The claim writes it with the
    // next reward moment, each coin paid takes one off it, and what is left when the app closes
    // is paid at the next launch.
    static constexpr std::string_view UnpaidRewardPPK = "Tessaro_DAILY_REWARD_UNPAID";

    static DailyRewardManager* Instance() { return instance_.get(); }

    int rewardHours = 6;
    int rewardMinutes = 0;
    int rewardSeconds = 0;
    int minRewardValue = 50;
    int maxRewardValue = 100;

    int StartOrder() const override { return eng::StartOrder::AppManager; }
    void Awake() override;
    void OnDestroy() override;
    // On the first frame, once the wallet has read its balance: pays what an earlier run of
    // the app left unpaid.
    void Update() override;

    // Negative once the moment has passed.
    Ticks TimeUntilNextReward() const { return WaitForNextReward().remaining; }
    bool CanRewardNow() const { return TimeUntilNextReward() <= Ticks::zero(); }
    // The wait from one reading of the clock, and whether it is due at any time: with no usable
    // moment stored the reward is due whatever the clock says, until the store changes.
    struct Wait {
        Ticks remaining{};
        bool dueAtAnyTime = false;
        bool due() const { return remaining <= Ticks::zero(); }
    };
    Wait WaitForNextReward() const;
    // The next reward becomes due one wait from now.
    void ResetNextRewardTime();
    // Claims a reward: the next one becomes due one wait from now, an amount is drawn (as
    // GetRandomReward) and kept as unpaid; both reach the store together. Returns the amount.
    int ClaimReward();
    // Pays `coins` reward coins into the wallet, taking them off the unpaid remainder (never
    // below none), the two together.
    void PayRewardCoins(int coins);
    // Moves the next reward moment to `remaining` from now.
    void SetTimeUntilNextReward(Ticks remaining);
    // A draw from minRewardValue to maxRewardValue, both included, rounded down to a
    // multiple of five.
    int GetRandomReward();

    // The portable 64-bit form of a local moment (ticks since 0001-01-01 local) whose zone
    // offset from UTC is `offset`, and back with the offset at the UTC instant it names; a
    // value that names no moment from 0001-01-01 to 9999-12-31 decodes to nothing.
    static std::int64_t EncodeLocal(Ticks local, Ticks offset);
    static std::optional<Ticks> DecodeLocal(std::int64_t binary,
                                            const std::function<Ticks(Ticks)>& offsetAtUtc);

private:
    static eng::StaticInstance<DailyRewardManager> instance_;

    // The current local moment, in ticks since 0001-01-01.
    Ticks Now() const;
    // The stored moment; nothing while nothing usable is stored.
    std::optional<Ticks> StoredNextRewardTime() const;
    // Logs once for each stored text that names no moment.
    void ReportUnusable(const std::string& stored, std::string_view why) const;
    // Writes the next reward moment; SaveNextRewardTime also flushes the store.
    void StoreNextRewardTime(Ticks localMoment);
    void SaveNextRewardTime(Ticks localMoment);
    // One wait from now.
    Ticks NextMomentAfterWait() const;
    int Unpaid() const;
    // The zone offset at a UTC moment given in ticks since 0001-01-01.
    Ticks OffsetAtUtc(Ticks utc) const;
    // The zone offset a local moment is stored with.
    Ticks OffsetOfLocal(Ticks local) const;

    mutable std::string reportedUnusable_;
    bool leftoverPaid_ = false;
};

}  // namespace Tessaro
