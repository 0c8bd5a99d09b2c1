// The easing curves of the target's turn segments: each curve's values across its range, the
// split of the in-out curves, unclamped arguments and the dispatch by curve number.

#include <gtest/gtest.h>

#include "src/playfield/EasyType.h"

namespace {

struct CurveCase {
    LerpType type;
    float (*curve)(float);
    float at0, atQuarter, atHalf, atThreeQuarters, at1;
};

const CurveCase kCurves[] = {
    {LerpType::Liner, EasyType::Liner, 0, 0.25f, 0.5f, 0.75f, 1},
    {LerpType::EaseInQuad, EasyType::EaseInQuad, 0, 0.0625f, 0.25f, 0.5625f, 1},
    {LerpType::EaseOutQuad, EasyType::EaseOutQuad, 0, 0.4375f, 0.75f, 0.9375f, 1},
    {LerpType::EaseInOutQuad, EasyType::EaseInOutQuad, 0, 0.125f, 0.5f, 0.875f, 1},
    {LerpType::EaseInCubic, EasyType::EaseInCubic, 0, 0.015625f, 0.125f, 0.421875f, 1},
    {LerpType::EaseOutCubic, EasyType::EaseOutCubic, 0, 0.578125f, 0.875f, 0.984375f, 1},
    {LerpType::EaseInOutCubic, EasyType::EaseInOutCubic, 0, 0.0625f, 0.5f, 0.9375f, 1},
    {LerpType::EaseInQuart, EasyType::EaseInQuart, 0, 0.00390625f, 0.0625f, 0.31640625f, 1},
    {LerpType::EaseOutQuart, EasyType::EaseOutQuart, 0, 0.68359375f, 0.9375f, 0.99609375f, 1},
    {LerpType::EaseInOutQuart, EasyType::EaseInOutQuart, 0, 0.03125f, 0.5f, 0.96875f, 1},
    {LerpType::EaseInQuint, EasyType::EaseInQuint, 0, 0.0009765625f, 0.03125f, 0.2373046875f, 1},
    {LerpType::EaseOutQuint, EasyType::EaseOutQuint, 0, 0.7626953125f, 0.96875f, 0.9990234375f, 1},
    {LerpType::EaseInOutQuint, EasyType::EaseInOutQuint, 0, 0.015625f, 0.5f, 0.984375f, 1},
};

TEST(EasyTypeTest, EveryCurveByNameAndByNumber) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const float ts[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
        const float expected[] = {c.at0, c.atQuarter, c.atHalf, c.atThreeQuarters, c.at1};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(ts[i]);
            EXPECT_FLOAT_EQ(c.curve(ts[i]), expected[i]);
            EXPECT_FLOAT_EQ(EasyType::MatchedLerpType(c.type, ts[i]), expected[i]);
        }
    }
}

TEST(EasyTypeTest, InOutCurvesTakeTheSecondHalfAtExactlyOneHalf) {
    // Just below one half the first branch answers, at one half the second: both give 0.5
    // there, and a swapped test would show a step just below it.
    const float below = 0.49999997f;
    EXPECT_FLOAT_EQ(EasyType::EaseInOutQuad(below), 2.0f * below * below);
    EXPECT_FLOAT_EQ(EasyType::EaseInOutQuad(0.5f), (4.0f - 1.0f) * 0.5f - 1.0f);
    EXPECT_FLOAT_EQ(EasyType::EaseInOutQuint(below), 16.0f * below * below * below * below * below);
}

TEST(EasyTypeTest, ArgumentsOutsideTheRangeAreNotClamped) {
    EXPECT_FLOAT_EQ(EasyType::EaseOutQuad(1.2f), 0.96f);
    EXPECT_FLOAT_EQ(EasyType::EaseInQuad(-0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EasyType::MatchedLerpType(LerpType::EaseInCubic, 2.0f), 8.0f);
}

TEST(EasyTypeTest, NumbersThatNameNoCurveEaseLinearly) {
    for (int value : {0, -1, 13, 1000}) {
        SCOPED_TRACE(value);
        EXPECT_FLOAT_EQ(EasyType::MatchedLerpType(static_cast<LerpType>(value), 0.3f), 0.3f);
    }
}

}  // namespace
