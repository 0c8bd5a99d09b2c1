// The timed coin reward on a hand-moved wall clock: the stored moment, its wait, the zone it
// was saved in, and the drawn amount.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "src/progress/DailyRewardManager.h"
#include "tests/support/FakeLocalClock.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using Tessaro::DailyRewardManager;
using Ticks = DailyRewardManager::Ticks;

class DailyRewardTest : public ::testing::Test {
protected:
    DailyRewardTest() { Launch(); }

    // The app starts (again) on the same store and the same wall clock.
    void Launch() {
        daily_ = nullptr;
        engine_.reset();
        prefs_ = std::make_unique<eng::Preferences>(folder_.Path(), [](std::string_view) {});
        engine_ = std::make_unique<eng::Engine>(std::make_unique<eng::FixedStepClock>());
        engine_->Services().Register(prefs_.get());
        engine_->Services().Register<eng::ILocalClock>(&clock_);
        daily_ = &engine_->scene().CreateObject("DailyReward").AddComponent<DailyRewardManager>();
        engine_->Frame();
    }
    std::string Stored() const { return prefs_->GetString(DailyRewardManager::NextRewardTimePPK); }

    // 2026-03-14 12:00:00 UTC.
    ::testsupport::FakeLocalClock clock_ = [] {
        ::testsupport::FakeLocalClock clock;
        clock.now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + 12h;
        return clock;
    }();
    ::testsupport::TempFolder folder_{"rimblade-daily"};
    std::unique_ptr<eng::Preferences> prefs_;
    std::unique_ptr<eng::Engine> engine_;
    DailyRewardManager* daily_ = nullptr;
};

TEST_F(DailyRewardTest, AFreshInstallIsDueOnAClockThatMovesBetweenReadings) {
    // A real clock has moved on by the time it is read a second time.
    clock_.step = 1ms;
    EXPECT_TRUE(daily_->CanRewardNow());
    EXPECT_EQ(daily_->TimeUntilNextReward(), Ticks::zero());
}

TEST_F(DailyRewardTest, AFreshInstallIsDueAndAClaimWaitsSixHoursAcrossLaunches) {
    EXPECT_TRUE(daily_->CanRewardNow());
    EXPECT_EQ(daily_->TimeUntilNextReward(), Ticks::zero());
    daily_->ResetNextRewardTime();
    EXPECT_FALSE(daily_->CanRewardNow());
    EXPECT_EQ(daily_->TimeUntilNextReward(), 6h);
    // Local moments are written with bit 63 set: the decimal text is negative.
    ASSERT_FALSE(Stored().empty());
    EXPECT_EQ(Stored().front(), '-');
    clock_.now += 5h + 59min;
    Launch();
    EXPECT_EQ(daily_->TimeUntilNextReward(), 1min);
    EXPECT_FALSE(daily_->CanRewardNow());
    clock_.now += 1min;  // exactly the stored moment: due
    EXPECT_TRUE(daily_->CanRewardNow());
}

TEST_F(DailyRewardTest, TheStoredMomentIsTheSameInstantInAnotherZone) {
    clock_.offset = 2h;
    daily_->ResetNextRewardTime();
    clock_.offset = -5h;
    EXPECT_EQ(daily_->TimeUntilNextReward(), 6h);
    clock_.now += 6h + 1s;  // the device clock set forward past it
    EXPECT_TRUE(daily_->CanRewardNow());
}

TEST_F(DailyRewardTest, TheEncodingIsTheUtcTickCountLessTwoToTheSixtyThird) {
    struct Case {
        Ticks local;
        Ticks offset;
    };
    const Ticks year2026{639'089'856'000'000'000};
    for (const Case c :
         {Case{year2026, Ticks(2h)}, Case{year2026, Ticks(-9h)}, Case{Ticks(1h), Ticks(3h)}}) {
        const std::int64_t binary = DailyRewardManager::EncodeLocal(c.local, c.offset);
        EXPECT_LT(binary, 0);
        const Ticks back = DailyRewardManager::DecodeLocal(binary, [&](Ticks) { return c.offset; });
        EXPECT_EQ(back, c.local);  // also a local moment that is before year one in UTC
    }
    EXPECT_EQ(DailyRewardManager::EncodeLocal(year2026, Ticks::zero()),
              year2026.count() + std::numeric_limits<std::int64_t>::min());
}

TEST_F(DailyRewardTest, TheDrawIsRoundedDownToAMultipleOfFiveWithinItsBounds) {
    daily_->minRewardValue = 52;
    daily_->maxRewardValue = 54;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(daily_->GetRandomReward(), 50);
    }
    daily_->minRewardValue = 100;
    daily_->maxRewardValue = 100;
    EXPECT_EQ(daily_->GetRandomReward(), 100);
}

}  // namespace
