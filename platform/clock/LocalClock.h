#pragma once

// The zone-aware local wall clock: the current moment from a source (the machine's clock, or
// game time in a headless run) plus every shift so far, and the local zone's offset from UTC at
// any instant, from the machine's zone rules (TZ) unless a fixed offset is set. The app
// registers it as the engine's ILocalClock; the headless runner's `clock` and `zone` commands
// move it and change its zone without touching the machine's clock.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/time/ILocalClock.h"

namespace eng {

class LocalClock final : public ILocalClock {
public:
    using Source = std::function<Instant()>;

    // Reads the machine's clock.
    LocalClock();
    // Reads `source` (a test's hand-moved time, or game time in a headless run).
    explicit LocalClock(Source source);

    // The source plus every Shift so far.
    Instant Now() const override;
    // The zone set by SetZoneOffset, otherwise the machine's zone at that instant.
    std::chrono::seconds ZoneOffsetAt(std::chrono::sys_seconds instant) const override;
    std::chrono::seconds ZoneOffsetNow() const {
        return ZoneOffsetAt(std::chrono::floor<std::chrono::seconds>(Now()));
    }

    // Whole seconds since 1970-01-01 00:00:00 UTC (negative before).
    std::int64_t NowEpochSeconds() const;
    // Moves the clock by `by` (negative moves it back); later readings keep the shift.
    void Shift(std::chrono::nanoseconds by) { shift_ += by; }
    std::chrono::nanoseconds shift() const { return shift_; }
    // A fixed zone offset in place of the machine's; nothing goes back to the machine's zone.
    void SetZoneOffset(std::optional<std::chrono::seconds> offset) { zoneOverride_ = offset; }

    // The machine's zone offset at an instant (localtime_r), 0 where it cannot be told.
    static std::chrono::seconds SystemZoneOffsetAt(std::chrono::sys_seconds instant);

private:
    Source source_;
    std::chrono::nanoseconds shift_{0};
    std::optional<std::chrono::seconds> zoneOverride_;
};

}  // namespace eng
