// Time from the injected clock, and the shared random generator.

#include <gtest/gtest.h>

#include <set>

#include "tests/core/CoreFixture.h"

namespace coretest {
namespace {

TEST(RandomTest, IntegerRangeIncludesLowerAndExcludesUpperBound) {
    struct Case {
        int lo;
        int hi;
        std::set<int> possible;
    };
    // Equal bounds give that bound. With the bounds reversed the first is still included and the
    // second still left out, so 3 and 1 give 3 or 2.
    const Case cases[] = {
        {0, 3, {0, 1, 2}}, {-2, 0, {-2, -1}}, {5, 5, {5}}, {0, 1, {0}}, {3, 1, {2, 3}}};
    eng::Random random(42);
    for (const Case& c : cases) {
        std::set<int> seen;
        // With at most three possible values, 500 draws make a missed one practically impossible,
        // and the fixed seed repeats the same draws on every run.
        for (int i = 0; i < 500; ++i) {
            seen.insert(random.Range(c.lo, c.hi));
        }
        EXPECT_EQ(seen, c.possible) << c.lo << ".." << c.hi;
    }
}

TEST(RandomTest, FloatRangeAndValueStayInsideBothEnds) {
    eng::Random random(7);
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // Neither 0.1 nor 0.3 is exact in binary, so a result near an end could be rounded past
        // it; many draws look for that.
        const float r = random.Range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        ASSERT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    }
}

TEST(RandomTest, SameSeedSameSequence) {
    eng::Random a(123);
    eng::Random b(456);
    // Must come before the first draw from b, as it replaces the state that seed 456 gave.
    b.InitState(123);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    }
}

TEST(ClockTest, FixedClockGivesReproducibleTimeAndTicks) {
    eng::Engine engine;
    // Sixty frames of 1/60 s make one second: 1000 ticks of a millisecond and 50 fixed steps of
    // 0.02 s.
    engine.RunFrames(60);
    EXPECT_EQ(engine.time().frameCount(), 60);
    EXPECT_NEAR(engine.time().time(), 1.0f, 1e-5f);
    EXPECT_NEAR(engine.time().deltaTime(), 1.0f / 60.0f, 1e-7f);
    EXPECT_EQ(engine.time().tickCount(), 1000);
    EXPECT_EQ(engine.time().fixedStepCount(), 50);
}

TEST(ClockTest, RealClockReportsAPositiveCappedDelta) {
    eng::RealClock clock(0.1);
    // The first frame has no earlier one to measure from, so its delta is exactly zero.
    EXPECT_EQ(clock.BeginFrame(0), 0.0);
    const double delta = clock.BeginFrame(1000);  // paces to at least 1 ms
    EXPECT_GT(delta, 0.0);
    // The cap holds even if the machine stalls between the two calls, so a slow run does not fail
    // here.
    EXPECT_LE(delta, 0.1);
}

}  // namespace
}  // namespace coretest
