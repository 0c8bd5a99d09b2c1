/*
 * Computes each reading anew from the source and the accumulated shift, and asks the C library for
 * the zone's offset at the given instant.
 */
#include "platform/clock/LocalClock.h"

#include <ctime>
#include <utility>

namespace eng {

LocalClock::LocalClock() : LocalClock([] { return std::chrono::system_clock::now(); }) {}

LocalClock::LocalClock(Source source) : source_(std::move(source)) {}

LocalClock::Instant LocalClock::Now() const {
    return source_() + std::chrono::duration_cast<std::chrono::system_clock::duration>(shift_);
}

std::int64_t LocalClock::NowEpochSeconds() const {
    // floor rounds toward the past, also before 1970: -0.5 s gives -1, where duration_cast would
    // give 0.
    return std::chrono::floor<std::chrono::seconds>(Now().time_since_epoch()).count();
}

std::chrono::seconds LocalClock::ZoneOffsetAt(std::chrono::sys_seconds instant) const {
    return zoneOverride_ ? *zoneOverride_ : SystemZoneOffsetAt(instant);
}

std::chrono::seconds LocalClock::SystemZoneOffsetAt(std::chrono::sys_seconds instant) {
    const std::time_t seconds = instant.time_since_epoch().count();
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return std::chrono::seconds(0);
    }
    // Seconds east of UTC, daylight saving included: UTC+2 gives 7200.
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace eng
