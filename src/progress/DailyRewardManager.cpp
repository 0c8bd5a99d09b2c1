#include "src/progress/DailyRewardManager.h"

#include <charconv>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/ILocalClock.h"
#include "src/progress/GamePrefs.h"

namespace Tessaro {

namespace {

// From 0001-01-01 to the Unix epoch.
constexpr DailyRewardManager::Ticks kUnixEpoch{621'355'968'000'000'000};

DailyRewardManager::Ticks SinceYearOne(eng::ILocalClock::Instant instant) {
    return std::chrono::duration_cast<DailyRewardManager::Ticks>(instant.time_since_epoch()) +
           kUnixEpoch;
}

// Whole seconds, so that every moment of years 1 to 9999 fits.
std::chrono::sys_seconds ToSysSeconds(DailyRewardManager::Ticks sinceYearOne) {
    return std::chrono::sys_seconds(
        std::chrono::floor<std::chrono::seconds>(sinceYearOne - kUnixEpoch));
}

}  // namespace

eng::Ref<DailyRewardManager> DailyRewardManager::instance_;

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
        return SinceYearOne(now) + std::chrono::duration_cast<Ticks>(clock->ZoneOffsetAt(
                                       std::chrono::floor<std::chrono::seconds>(now)));
    }
    // No wall clock: game time since the start, counted from the epoch.
    return kUnixEpoch + std::chrono::duration_cast<Ticks>(
                            std::chrono::duration<double>(engine().time().timeAsDouble()));
}

DailyRewardManager::Ticks DailyRewardManager::OffsetAtUtc(Ticks utc) const {
    const auto* clock = engine().Services().Get<eng::ILocalClock>();
    return clock != nullptr
               ? std::chrono::duration_cast<Ticks>(clock->ZoneOffsetAt(ToSysSeconds(utc)))
               : Ticks::zero();
}

DailyRewardManager::Ticks DailyRewardManager::NextRewardTime(Ticks now) const {
    const std::string stored = GamePrefs(*this).GetString(NextRewardTimePPK);
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), binary);
    if (stored.empty() || error != std::errc{} || end != stored.data() + stored.size()) {
        return now;  // nothing stored (or nothing readable): due now
    }
    return DecodeLocal(binary, [this](Ticks utc) { return OffsetAtUtc(utc); });
}

DailyRewardManager::Ticks DailyRewardManager::TimeUntilNextReward() const {
    // One reading of the clock: a real clock moves between two readings, and "nothing stored"
    // would then never come out as due.
    const Ticks now = Now();
    return NextRewardTime(now) - now;
}

void DailyRewardManager::ResetNextRewardTime() {
    ++resetRequests_;
    const std::chrono::seconds wait = std::chrono::hours(rewardHours) +
                                      std::chrono::minutes(rewardMinutes) +
                                      std::chrono::seconds(rewardSeconds);
    SaveNextRewardTime(Now() + wait);
}

void DailyRewardManager::SetTimeUntilNextReward(Ticks remaining) {
    SaveNextRewardTime(Now() + remaining);
}

int DailyRewardManager::GetRandomReward() {
    return engine().random().Range(minRewardValue, maxRewardValue + 1) / 5 * 5;
}

DailyRewardManager::Ticks DailyRewardManager::DecodeLocal(
    std::int64_t binary, const std::function<Ticks(Ticks)>& offsetAtUtc) {
    constexpr std::int64_t kTicksMask = (std::int64_t{1} << 62) - 1;
    constexpr std::int64_t kKindRange = std::int64_t{1} << 62;
    constexpr std::int64_t kDay = 864'000'000'000;
    const std::int64_t bits = binary & kTicksMask;
    if (binary >= 0) {
        return Ticks(bits);  // not a local moment (the game never writes one): the ticks
    }
    std::int64_t utc = bits;
    if (utc > kKindRange - kDay) {
        utc -= kKindRange;
    }
    std::int64_t local = utc + offsetAtUtc(Ticks(utc)).count();
    if (local < 0) {
        local += kDay;
    }
    return Ticks(local);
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

void DailyRewardManager::SaveNextRewardTime(Ticks localMoment) {
    // The offset at the UTC instant the local moment stands for, found from now's offset.
    const auto* clock = engine().Services().Get<eng::ILocalClock>();
    Ticks offset = Ticks::zero();
    if (clock != nullptr) {
        const Ticks guess = std::chrono::duration_cast<Ticks>(
            clock->ZoneOffsetAt(std::chrono::floor<std::chrono::seconds>(clock->Now())));
        offset = OffsetAtUtc(localMoment - guess);
    }
    eng::Preferences& prefs = GamePrefs(*this);
    prefs.SetString(NextRewardTimePPK, std::to_string(EncodeLocal(localMoment, offset)));
    prefs.Flush();
}

}  // namespace Tessaro
