#pragma once

// The local wall clock as the game reads it: the current moment and the local time zone's
// offset from UTC at any instant. The app registers one on the engine's services
// (Services().Get<eng::ILocalClock>()): the machine's clock and zone in the window, a clock that
// moves with game time in headless runs, a hand-moved one in tests.

#include <chrono>

namespace eng {

class ILocalClock {
public:
    using Instant = std::chrono::system_clock::time_point;

    virtual ~ILocalClock() = default;

    // The current moment.
    virtual Instant Now() const = 0;
    // Seconds to add to the UTC moment `instant` to get the local time there, summer time
    // included. Asked in whole seconds so that any moment from year 1 to year 9999 fits.
    virtual std::chrono::seconds ZoneOffsetAt(std::chrono::sys_seconds instant) const = 0;
};

}  // namespace eng
