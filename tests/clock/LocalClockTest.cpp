// The local wall clock: a source moved by shifts, and a zone that can be set or read from TZ.

#include "platform/clock/LocalClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "tests/support/ZoneScope.h"

namespace eng {
namespace {

using namespace std::chrono_literals;

using ::testsupport::ZoneScope;

TEST(LocalClockTest, ShiftsMoveNowBothWaysAndAddUp) {
    LocalClock::Instant source{std::chrono::seconds(1700000000)};
    LocalClock clock([&source] { return source; });
    EXPECT_EQ(clock.NowEpochSeconds(), 1700000000);
    clock.Shift(6h);
    clock.Shift(-30min);
    EXPECT_EQ(clock.NowEpochSeconds(), 1700000000 + 5 * 3600 + 1800);
    source += 10s;  // the source goes on moving under the shift
    EXPECT_EQ(clock.NowEpochSeconds(), 1700000000 + 5 * 3600 + 1810);
    clock.Shift(-std::chrono::nanoseconds(clock.shift()));
    EXPECT_EQ(clock.NowEpochSeconds(), 1700000010);
    clock.Shift(-1500ms);  // before a whole second: seconds round down
    EXPECT_EQ(clock.NowEpochSeconds(), 1700000008);
}

TEST(LocalClockTest, ZoneComesFromTzWithSummerTimeUnlessSet) {
    const ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    LocalClock clock([] { return LocalClock::Instant{}; });
    const std::chrono::sys_seconds winter{std::chrono::seconds(1704067200)};  // 2024-01-01 UTC
    const std::chrono::sys_seconds summer{std::chrono::seconds(1719792000)};  // 2024-07-01 UTC
    EXPECT_EQ(clock.ZoneOffsetAt(winter), 1h);
    EXPECT_EQ(clock.ZoneOffsetAt(summer), 2h);
    clock.SetZoneOffset(std::chrono::seconds(-5 * 3600 - 1800));
    EXPECT_EQ(clock.ZoneOffsetAt(summer), -5h - 30min);
    clock.SetZoneOffset(std::nullopt);
    EXPECT_EQ(clock.ZoneOffsetAt(summer), 2h);
}

}  // namespace
}  // namespace eng
