#pragma once

// The local wall clock: the current moment as an instant since the Unix epoch and the local
// time zone's offset from UTC at any instant. The daily reward counts its wait on it. It is an
// engine service (Services().Get<eng::LocalClock>()), so tests and the headless runner's
// `clock` command can move it and change its zone without touching the machine's clock.
//
// Standard library only, in a library of its own (app_clock), so the game can reach it without
// the rest of the app.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace eng {

class LocalClock {
public:
    using Instant = std::chrono::system_clock::time_point;
    using Source = std::function<Instant()>;

    // Reads the machine's clock.
    LocalClock();
    // Reads `source` (a test's hand-moved time, or game time in a headless run).
    explicit LocalClock(Source source);

    // The current moment: the source plus every Shift so far.
    Instant Now() const;
    // Whole seconds since 1970-01-01 00:00:00 UTC (negative before).
    std::int64_t NowEpochSeconds() const;
    // Seconds to add to a UTC moment to get the local time there: the zone set by SetZoneOffset,
    // otherwise the machine's zone (TZ) at that instant, summer time included.
    std::chrono::seconds ZoneOffsetAt(Instant instant) const;
    std::chrono::seconds ZoneOffsetNow() const { return ZoneOffsetAt(Now()); }

    // Moves the clock by `by` (negative moves it back); later readings keep the shift.
    void Shift(std::chrono::nanoseconds by) { shift_ += by; }
    std::chrono::nanoseconds shift() const { return shift_; }
    // A fixed zone offset in place of the machine's; nothing goes back to the machine's zone.
    void SetZoneOffset(std::optional<std::chrono::seconds> offset) { zoneOverride_ = offset; }

    // The machine's zone offset at an instant (localtime_r), 0 where it cannot be told.
    static std::chrono::seconds SystemZoneOffsetAt(Instant instant);

private:
    Source source_;
    std::chrono::nanoseconds shift_{0};
    std::optional<std::chrono::seconds> zoneOverride_;
};

}  // namespace eng
