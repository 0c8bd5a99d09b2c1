/*
 * Turns a Unix time into calendar fields through the C library's reentrant calls.
 */
#include "platform/sdl/LocalTime.h"

#include <ctime>

namespace eng {

LocalTime LocalTime::At(std::int64_t unixSeconds) {
    const auto instant = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    LocalTime result;
    if (localtime_r(&instant, &parts) == nullptr) {
        if (gmtime_r(&instant, &parts) == nullptr) {
            // Neither conversion worked, so the caller gets the struct's own defaults.
            return result;
        }
        parts.tm_gmtoff = 0;
        parts.tm_isdst = 0;
    }
    // tm_year counts from 1900 and tm_mon from 0, so 126 becomes 2026 and 0 becomes 1.
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    result.weekday = parts.tm_wday;
    result.utcOffsetSeconds = parts.tm_gmtoff;
    result.daylightSaving = parts.tm_isdst > 0;
    return result;
}

}  // namespace eng
