#pragma once

#include <cstdint>

namespace eng {

// The local calendar time at an instant, in the machine's time zone (TZ), with the zone's offset
// from UTC at that instant (summer time included).
struct LocalTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 = Sunday
    std::int64_t utcOffsetSeconds = 0;
    bool daylightSaving = false;

    // `unixSeconds` since 1970-01-01 00:00:00 UTC. Falls back to UTC where the zone cannot tell.
    static LocalTime At(std::int64_t unixSeconds);
};

}  // namespace eng
