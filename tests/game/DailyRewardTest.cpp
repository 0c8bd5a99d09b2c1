// The timed coin reward on a hand-moved wall clock: the stored moment, its wait, the zone it
// was saved in, and the drawn amount.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "platform/clock/LocalClock.h"
#include "src/progress/CoinManager.h"
#include "src/progress/DailyRewardManager.h"
#include "tests/support/FakeLocalClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZoneScope.h"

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
        // The old store writes its last changes as it goes: it must be gone before the new one
        // reads the file, as it is when the app really starts again.
        prefs_.reset();
        prefs_ = std::make_unique<eng::Preferences>(folder_.Path(), [](std::string_view) {});
        engine_ = std::make_unique<eng::Engine>(std::make_unique<eng::FixedStepClock>());
        engine_->Services().Register(prefs_.get());
        engine_->Services().Register<eng::ILocalClock>(&clock_);
        engine_->scene().CreateObject("CoinManager").AddComponent<Tessaro::CoinManager>();
        daily_ = &engine_->scene().CreateObject("DailyReward").AddComponent<DailyRewardManager>();
        engine_->Frame();
    }
    Tessaro::CoinManager& wallet() const { return *Tessaro::CoinManager::Instance(); }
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
        const std::optional<Ticks> back =
            DailyRewardManager::DecodeLocal(binary, [&](Ticks) { return c.offset; });
        EXPECT_EQ(back, c.local);  // also a local moment that is before year one in UTC
    }
    EXPECT_EQ(DailyRewardManager::EncodeLocal(year2026, Ticks::zero()),
              year2026.count() + std::numeric_limits<std::int64_t>::min());
}

TEST_F(DailyRewardTest, AStoredTextThatNamesNoMomentIsDueNowLoggedOnceAndReplacedByAClaim) {
    struct Case {
        const char* stored;
        bool logged;  // names no moment of years 1 to 9999
    };
    const Case cases[] = {
        {"-5000000000000000000", true},   // a local moment past 9999-12-31
        {"9223372036854775807", true},    // not local, ticks past 9999-12-31
        {"4611686018427387904", false},   // not local: kind 1 at year one
        {"-1", false},                    // the last day's top tick: the day before year one
        {"-9223372036854775808", false},  // year one, midnight UTC
        {"99999999999999999999", true},   // beyond 64 bits
        {"soon", true},
        {"12 ", true},
    };
    clock_.offset = -5h;  // a zone behind UTC takes early moments below year one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine_->log().Clear();
        prefs_->SetString(DailyRewardManager::NextRewardTimePPK, c.stored);
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_TRUE(daily_->CanRewardNow());
            EXPECT_LE(daily_->TimeUntilNextReward(), Ticks::zero());
        }
        EXPECT_EQ(engine_->log().lines().size(), c.logged ? 1u : 0u);
        daily_->ResetNextRewardTime();
        EXPECT_EQ(daily_->TimeUntilNextReward(), 6h);
    }
}

TEST_F(DailyRewardTest, AWaitTooLongForTheCalendarEndsOnItsLastDay) {
    daily_->rewardHours = std::numeric_limits<int>::max();
    daily_->rewardMinutes = std::numeric_limits<int>::max();
    daily_->ResetNextRewardTime();
    EXPECT_FALSE(daily_->CanRewardNow());
    // 9999-12-31 23:59:59.9999999 less now, both counted from year one.
    const Ticks now = std::chrono::duration_cast<Ticks>(clock_.now.time_since_epoch()) +
                      Ticks(621'355'968'000'000'000);
    EXPECT_EQ(daily_->TimeUntilNextReward(), Ticks(3'155'378'975'999'999'999) - now);
    daily_->rewardHours = -std::numeric_limits<int>::max();
    daily_->ResetNextRewardTime();
    EXPECT_TRUE(daily_->CanRewardNow());
}

// The wait is counted on the wall clock, as the device shows it; a claim whose end falls in
// the hour the clocks skip is kept with the offset from before the change.
TEST_F(DailyRewardTest, AClaimAroundASummerTimeChangeIsDueWhenItsWallClockWaitEnds) {
    const ::testsupport::ZoneScope berlin("Europe/Berlin");
    eng::LocalClock wall([this] { return clock_.now; });
    engine_->Services().Register<eng::ILocalClock>(&wall);
    using std::chrono::sys_days;
    using std::chrono::year;
    struct Case {
        const char* what;
        eng::ILocalClock::Instant claim;  // UTC
        std::chrono::minutes dueAfter;    // in real time
    };
    const Case cases[] = {
        // 20:30 CET + 6 h = 02:30 on the night of 29 March, which the clocks skip.
        {"ends in the skipped hour", sys_days{year{2026} / 3 / 28} + 19h + 30min, 6h},
        // 22:00 CET + 6 h = 04:00 CEST: the wall clock has lost an hour on the way.
        {"spans the change", sys_days{year{2026} / 3 / 28} + 21h, 5h},
        // 20:30 CEST + 6 h = 02:30 on the night of 25 October, which the clocks show twice.
        {"ends in the repeated hour", sys_days{year{2026} / 10 / 24} + 18h + 30min, 6h},
        {"a summer day", sys_days{year{2026} / 7 / 1} + 9h, 6h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock_.now = c.claim;
        daily_->ResetNextRewardTime();
        clock_.now = c.claim + c.dueAfter - 1s;
        EXPECT_EQ(daily_->TimeUntilNextReward(), 1s);
        EXPECT_FALSE(daily_->CanRewardNow());
        clock_.now += 1s;
        EXPECT_TRUE(daily_->CanRewardNow());
    }
}

TEST_F(DailyRewardTest, CoinsOfAClaimLeftUnpaidWhenTheAppClosesArePaidAtTheNextLaunch) {
    const int before = wallet().Coins();
    const int claimed = daily_->ClaimReward();
    EXPECT_EQ(daily_->TimeUntilNextReward(), 6h);
    EXPECT_EQ(prefs_->GetInt(DailyRewardManager::UnpaidRewardPPK), claimed);
    for (int coin = 0; coin < 3; ++coin) {
        daily_->PayRewardCoins(1);
    }
    EXPECT_EQ(wallet().Coins(), before + 3);
    EXPECT_EQ(prefs_->GetInt(DailyRewardManager::UnpaidRewardPPK), claimed - 3);

    Launch();  // closed in the middle of the payout
    EXPECT_EQ(wallet().Coins(), before + claimed);
    EXPECT_FALSE(prefs_->HasKey(DailyRewardManager::UnpaidRewardPPK));
    EXPECT_EQ(daily_->TimeUntilNextReward(), 6h);
    Launch();  // paid once only
    EXPECT_EQ(wallet().Coins(), before + claimed);
}

TEST_F(DailyRewardTest, AnOddUnpaidCountPaysNothingAndIsCleared) {
    const int before = wallet().Coins();
    for (const int odd : {-5, std::numeric_limits<int>::min()}) {
        prefs_->SetInt(DailyRewardManager::UnpaidRewardPPK, odd);
        Launch();
        EXPECT_EQ(wallet().Coins(), before) << odd;
        daily_->PayRewardCoins(1);  // a reward coin still pays, the count goes no lower
        EXPECT_EQ(wallet().Coins(), before + 1) << odd;
        EXPECT_FALSE(prefs_->HasKey(DailyRewardManager::UnpaidRewardPPK)) << odd;
        wallet().RemoveCoins(1);
    }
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
