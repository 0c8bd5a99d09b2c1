#include "src/progress/DailyRewardManager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/ILocalClock.h"
#include "src/progress/CoinManager.h"
#include "src/progress/GamePrefs.h"

namespace Tessaro {

namespace {

using Ticks = DailyRewardManager::Ticks;

// From 0001-01-01 to the Unix epoch.
constexpr Ticks kUnixEpoch{621'355'968'000'000'000};
constexpr Ticks kDay{864'000'000'000};
// 9999-12-31 23:59:59.9999999, the last moment the date-time form can hold.
constexpr Ticks kLastMoment{3'155'378'975'999'999'999};
// No zone is a day or more away from UTC; a clock that says otherwise is held to that.
constexpr std::chrono::seconds kLargestOffset{86'399};

Ticks SinceYearOne(eng::ILocalClock::Instant instant) {
    return std::chrono::duration_cast<Ticks>(instant.time_since_epoch()) + kUnixEpoch;
}

// Whole seconds, so that every moment of years 1 to 9999 fits.
std::chrono::sys_seconds ToSysSeconds(Ticks sinceYearOne) {
    return std::chrono::sys_seconds(
        std::chrono::floor<std::chrono::seconds>(sinceYearOne - kUnixEpoch));
}

bool Representable(Ticks moment) {
    return moment >= Ticks::zero() && moment <= kLastMoment;
}

// `from` moved by `by`, held within the representable moments. `from` is one of them.
Ticks MovedWithin(Ticks from, Ticks by) {
    return from + std::clamp(by, -from, kLastMoment - from);
}

}  // namespace

eng::StaticInstance<DailyRewardManager> DailyRewardManager::instance_;

void DailyRewardManager::Awake() {
    if (instance_ && instance_.get() != this && !instance_->isDestroying()) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

void DailyRewardManager::OnDestroy() {
    if (instance_.get() == this) {
        instance_ = nullptr;
    }
}

DailyRewardManager::Ticks DailyRewardManager::Now() const {
    if (const auto* clock = engine().Services().Get<eng::ILocalClock>()) {
        const eng::ILocalClock::Instant now = clock->Now();
        const auto offset =
            std::clamp(clock->ZoneOffsetAt(std::chrono::floor<std::chrono::seconds>(now)),
                       -kLargestOffset, kLargestOffset);
        return SinceYearOne(now) + std::chrono::duration_cast<Ticks>(offset);
    }
    // No wall clock: game time since the start, counted from the epoch.
    return kUnixEpoch + std::chrono::duration_cast<Ticks>(
                            std::chrono::duration<double>(engine().time().timeAsDouble()));
}

DailyRewardManager::Ticks DailyRewardManager::OffsetAtUtc(Ticks utc) const {
    const auto* clock = engine().Services().Get<eng::ILocalClock>();
    if (clock == nullptr) {
        return Ticks::zero();
    }
    return std::chrono::duration_cast<Ticks>(
        std::clamp(clock->ZoneOffsetAt(ToSysSeconds(utc)), -kLargestOffset, kLargestOffset));
}

// A local moment that the clocks skip when they go forward (02:30 on the night they go from
// 02:00 to 03:00) takes the offset from before the change, so it stands for the instant the
// same wait counted on the old offset reaches; one they show twice when they go back stands
// for its first showing. Everywhere else exactly one offset fits.
DailyRewardManager::Ticks DailyRewardManager::OffsetOfLocal(Ticks local) const {
    const Ticks before = OffsetAtUtc(local - kDay);
    const Ticks after = OffsetAtUtc(local + kDay);
    const auto fits = [&](Ticks offset) { return OffsetAtUtc(local - offset) == offset; };
    return !fits(before) && fits(after) ? after : before;
}

std::optional<DailyRewardManager::Ticks> DailyRewardManager::StoredNextRewardTime() const {
    const std::string stored = GamePrefs(*this).GetString(NextRewardTimePPK);
    if (stored.empty()) {
        return std::nullopt;
    }
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), binary);
    if (error != std::errc{} || end != stored.data() + stored.size()) {
        ReportUnusable(stored, "is not a 64-bit whole number");
        return std::nullopt;
    }
    std::optional<Ticks> moment =
        DecodeLocal(binary, [this](Ticks utc) { return OffsetAtUtc(utc); });
    if (!moment) {
        ReportUnusable(stored, "is outside 0001-01-01..9999-12-31");
    }
    return moment;
}

void DailyRewardManager::ReportUnusable(const std::string& stored, std::string_view why) const {
    // Asked every frame: one line for each value, until the next claim writes a good one.
    if (stored == reportedUnusable_) {
        return;
    }
    reportedUnusable_ = stored;
    engine().log().Log("Daily reward: the stored next reward moment \"" + stored + "\" " +
                       std::string(why) + "; a reward is due now");
}

DailyRewardManager::Wait DailyRewardManager::WaitForNextReward() const {
    const std::optional<Ticks> moment = StoredNextRewardTime();
    if (!moment) {
        return {Ticks::zero(), true};  // nothing usable stored: due now, at any time
    }
    return {*moment - Now(), false};
}

DailyRewardManager::Ticks DailyRewardManager::NextMomentAfterWait() const {
    // In whole seconds, where any wait the three parts can make fits.
    const std::chrono::seconds wait = std::chrono::hours(rewardHours) +
                                      std::chrono::minutes(rewardMinutes) +
                                      std::chrono::seconds(rewardSeconds);
    const auto longest = std::chrono::floor<std::chrono::seconds>(kLastMoment);
    return MovedWithin(Now(),
                       std::chrono::duration_cast<Ticks>(std::clamp(wait, -longest, longest)));
}

void DailyRewardManager::ResetNextRewardTime() {
    SaveNextRewardTime(NextMomentAfterWait());
}

int DailyRewardManager::ClaimReward() {
    eng::Preferences& prefs = GamePrefs(*this);
    int amount = 0;
    {
        const eng::Preferences::Batch together(prefs);
        StoreNextRewardTime(NextMomentAfterWait());
        amount = GetRandomReward();
        const long long unpaid = static_cast<long long>(Unpaid()) + std::max(amount, 0);
        prefs.SetInt(UnpaidRewardPPK, static_cast<int>(std::min<long long>(
                                          unpaid, std::numeric_limits<int>::max())));
    }
    prefs.Flush();
    return amount;
}

void DailyRewardManager::PayRewardCoins(int coins) {
    eng::Preferences& prefs = GamePrefs(*this);
    const eng::Preferences::Batch together(prefs);
    if (CoinManager* wallet = CoinManager::Instance()) {
        wallet->AddCoins(coins);
    }
    const int left = Unpaid() - std::clamp(coins, 0, Unpaid());
    if (left > 0) {
        prefs.SetInt(UnpaidRewardPPK, left);
    } else {
        prefs.DeleteKey(UnpaidRewardPPK);
    }
}

int DailyRewardManager::Unpaid() const {
    // A negative count (no claim writes one) owes nothing.
    return std::max(GamePrefs(*this).GetInt(UnpaidRewardPPK, 0), 0);
}

void DailyRewardManager::Update() {
    if (leftoverPaid_) {
        return;
    }
    leftoverPaid_ = true;
    const int unpaid = Unpaid();
    if (unpaid > 0 && CoinManager::Instance() != nullptr) {
        engine().log().Log("Daily reward: " + std::to_string(unpaid) +
                           " coins of the last claim paid now");
        PayRewardCoins(unpaid);
        GamePrefs(*this).Flush();
    }
}

void DailyRewardManager::SetTimeUntilNextReward(Ticks remaining) {
    SaveNextRewardTime(MovedWithin(Now(), remaining));
}

int DailyRewardManager::GetRandomReward() {
    return engine().random().Range(minRewardValue, maxRewardValue + 1) / 5 * 5;
}

std::optional<DailyRewardManager::Ticks> DailyRewardManager::DecodeLocal(
    std::int64_t binary, const std::function<Ticks(Ticks)>& offsetAtUtc) {
    constexpr std::int64_t kTicksMask = (std::int64_t{1} << 62) - 1;
    constexpr Ticks kKindRange{std::int64_t{1} << 62};
    const Ticks bits{binary & kTicksMask};
    if (binary >= 0) {
        // Not a local moment (the game never writes one): the ticks as they stand.
        return Representable(bits) ? std::optional(bits) : std::nullopt;
    }
    // Local: bits 0-61 are UTC ticks, where the top day of the range stands for the day before
    // year one (a local moment early on the first day in a zone ahead of UTC).
    Ticks utc = bits;
    if (utc > kKindRange - kDay) {
        utc -= kKindRange;
    }
    if (utc > kLastMoment) {
        return std::nullopt;
    }
    Ticks local = utc + offsetAtUtc(utc);
    if (local < Ticks::zero()) {
        local += kDay;
    }
    return Representable(local) ? std::optional(local) : std::nullopt;
}

std::int64_t DailyRewardManager::EncodeLocal(Ticks local, Ticks offset) {
    constexpr std::int64_t kKindRange = std::int64_t{1} << 62;
    std::int64_t utc = (local - offset).count();
    if (utc < 0) {
        utc += kKindRange;
    }
    // Kind 2 (local): bit 63 set, bit 62 clear; as a signed number, the UTC ticks less 2^63.
    return utc + std::numeric_limits<std::int64_t>::min();
}

void DailyRewardManager::StoreNextRewardTime(Ticks localMoment) {
    GamePrefs(*this).SetString(
        NextRewardTimePPK, std::to_string(EncodeLocal(localMoment, OffsetOfLocal(localMoment))));
}

void DailyRewardManager::SaveNextRewardTime(Ticks localMoment) {
    StoreNextRewardTime(localMoment);
    GamePrefs(*this).Flush();
}

}  // namespace Tessaro
