// The rotating target: its eased segments and their draws, its jolt, its break at the end of
// a level (range explosions, pieces, boss levels), and hiding and showing what it carries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/playfield/PlayfieldFixture.h"

namespace playfieldtest {
namespace {

float Angle(const TargetController& t) {
    return t.transform().rotation();
}

// The segment the target will draw when it is reseeded with `tick`, in the order it draws.
struct Segment {
    int turn;
    bool counterClockwise;
    int curveIndex;
};
Segment Draw(std::int64_t tick, int minAngle, int maxAngle, int curves) {
    eng::Random r;
    r.InitState(static_cast<std::int32_t>(tick));
    Segment s{};
    s.turn = r.Range(minAngle, maxAngle);
    s.counterClockwise = r.Value() <= 0.5f;
    s.curveIndex = r.Range(0, curves);
    return s;
}

TEST(TargetTest, EachSegmentIsDrawnAfterAReseedInItsOrderAndEndsOnItsAngle) {
    // Several starts, so both directions and different curves come up.
    for (int wait : {0, 7, 31, 64, 90, 123}) {
        SCOPED_TRACE(wait);
        Playfield field(
            {.speed = 100,
             .curves = {LerpType::Liner, LerpType::EaseInOutCubic, LerpType::EaseOutQuint}});
        field.Frames(wait);
        const std::int64_t tick = field.engine->time().tickCount();
        const Segment s = Draw(tick, 50, 360, 3);
        const float start = Angle(*field.target);
        field.game().PlayingGame();
        // The segment lasts turn / speed seconds; its first step was taken in this call.
        const double seconds = s.turn / 100.0;
        const int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
        field.Frames(frames - 1);
        const float expected =
            start + (s.counterClockwise ? 1.0f : -1.0f) * static_cast<float>(s.turn);
        EXPECT_NEAR(eng::DeltaAngle(Angle(*field.target), eng::NormalizeAngle(expected)), 0.0f,
                    0.01f);
        EXPECT_GE(s.turn, 50);
        EXPECT_LT(s.turn, 360);
        const eng::Vec3 euler = field.target->transform().eulerAngles();
        EXPECT_FLOAT_EQ(euler.x, 0.0f);
        EXPECT_FLOAT_EQ(euler.y, 0.0f);
    }
}

TEST(TargetTest, ASegmentTurnsItsAngleOverTurnOverSpeedSeconds) {
    Playfield field({.speed = 100});
    field.target->minRotatingAngle = 200;
    field.target->maxRotatingAngle = 200;
    const float start = Angle(*field.target);
    field.game().PlayingGame();
    field.Frames(59);  // 1 s into a 2 s segment of a linear curve: half way
    EXPECT_NEAR(std::fabs(eng::DeltaAngle(start, Angle(*field.target))), 100.0f, 0.01f);
    field.Frames(60);  // the end of the segment: 200 degrees either way
    EXPECT_NEAR(std::fabs(eng::DeltaAngle(start, Angle(*field.target))), 160.0f, 0.01f);
}

TEST(TargetTest, WithoutSpeedOrCurvesTheTargetStandsStill) {
    for (const LevelSetup& setup :
         {LevelSetup{.speed = 0}, LevelSetup{.speed = 100, .curves = {}}}) {
        Playfield field(setup);
        const float start = Angle(*field.target);
        field.game().PlayingGame();
        field.Seconds(3.0);
        EXPECT_FLOAT_EQ(Angle(*field.target), start);
    }
}

TEST(TargetTest, ASegmentUnderWayRunsToItsEndAndAReviveGoesOnWithoutAJump) {
    Playfield field({.speed = 120});
    field.target->minRotatingAngle = 240;
    field.target->maxRotatingAngle = 240;  // 2 s segments
    field.game().PlayingGame();
    field.Seconds(1.0);
    field.game().Revive();
    const float atRevive = Angle(*field.target);
    field.Frames(3);
    EXPECT_NE(Angle(*field.target), atRevive);  // still turning: the segment runs on
    field.Seconds(1.5);
    const float stopped = Angle(*field.target);
    field.Seconds(1.0);
    EXPECT_FLOAT_EQ(Angle(*field.target), stopped);  // and then it stops

    field.game().SetContinueGame();
    // The new segment's first step, from where it stood: two degrees of a linear 240-degree
    // segment over 2 s.
    EXPECT_LE(std::fabs(eng::DeltaAngle(stopped, Angle(*field.target))), 2.01f);
    EXPECT_GT(std::fabs(eng::DeltaAngle(stopped, Angle(*field.target))), 0.0f);
}

// A revive that comes back before the segment under way has ended: the one turning routine
// goes on, so the angle moves on smoothly instead of being written by two routines at once.
TEST(TargetTest, AReviveDuringASegmentKeepsOneTurnWithoutJumps) {
    for (double reviveAfter : {0.1, 0.5, 1.0, 1.9}) {
        SCOPED_TRACE(reviveAfter);
        Playfield field({.speed = 120});
        field.target->minRotatingAngle = 240;
        field.target->maxRotatingAngle = 240;  // 2 s segments, 2 degrees a frame
        field.game().PlayingGame();
        field.Seconds(1.0);
        field.game().Revive();
        field.Seconds(reviveAfter * 0.5);
        field.game().SetContinueGame();
        float largest = 0.0f;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            const float before = Angle(*field.target);
            field.Frames(1);
            largest = std::max(largest, std::fabs(eng::DeltaAngle(before, Angle(*field.target))));
        }
        EXPECT_LE(largest, 2.01f);
        EXPECT_GT(largest, 1.9f);  // and it does go on turning
    }
}

TEST(TargetTest, ABounceGoesUpATenthAndEndsExactlyWhereItBegan) {
    Playfield field;
    const eng::Vec3 start = field.target->transform().position();
    field.target->BounceTarget();
    EXPECT_EQ(field.target->transform().position(), start);  // it starts next frame
    float highest = start.y;
    for (int i = 0; i < 10; ++i) {
        field.Frames(1);
        highest = std::max(highest, field.target->transform().position().y);
    }
    EXPECT_NEAR(highest, start.y + 0.1f, 1e-5f);
    EXPECT_EQ(field.target->transform().position(), start);
}

// Knives that stick a few frames apart start a bounce while the last one is still up.
TEST(TargetTest, BouncesInQuickSuccessionAlwaysEndAtTheRestPosition) {
    for (int gap : {0, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(gap);
        Playfield field;
        const eng::Vec3 rest = field.target->transform().position();
        field.target->BounceTarget();
        field.Frames(gap);
        field.target->BounceTarget();
        float highest = rest.y;
        for (int i = 0; i < 20; ++i) {
            field.Frames(1);
            highest = std::max(highest, field.target->transform().position().y);
        }
        EXPECT_LE(highest, rest.y + 0.1f + 1e-5f);
        EXPECT_EQ(field.target->transform().position(), rest);
    }
}

TEST(TargetTest, PlayShowsAndGameOverHidesTheTargetWithWhatItCarries) {
    Playfield field;
    eng::GameObject& coin = field.PlaceOnRim(*field.coinTemplate, 90.0f);
    field.target->SetRenderers(false);
    auto* coinSprite = coin.GetComponent<eng::SpriteRenderer>();
    EXPECT_FALSE(field.target->spRender->enabled());
    EXPECT_FALSE(coinSprite->enabled());
    field.game().PlayingGame();
    EXPECT_TRUE(field.target->spRender->enabled());
    EXPECT_TRUE(coinSprite->enabled());
    field.game().GameOver();
    EXPECT_FALSE(field.target->spRender->enabled());
    EXPECT_FALSE(coinSprite->enabled());
}

TEST(TargetTest, TheBreakShowsTheExplosionOfTheLevelsRange) {
    struct Case {
        int level;
        int explosion;  // -1: none
    };
    const Case cases[] = {{1, 0}, {20, 0}, {21, 1}, {200, 9}, {201, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Playfield field;
        Tessaro::StateManager::Instance()->ResetState();
        Tessaro::StateManager::Instance()->AddState(c.level);
        field.game().FinishState();
        EXPECT_TRUE(field.target->spRender->enabled());  // it waits for the physics step
        field.Frames(2);
        EXPECT_FALSE(field.target->spRender->enabled());
        EXPECT_FALSE(field.target->circleCollider->enabled());
        EXPECT_EQ(field.AllExplosions(), c.explosion >= 0 ? 1 : 0);
        if (c.explosion >= 0) {
            EXPECT_EQ(field.ExplosionsOf(c.explosion), 1);
        }
    }
}

TEST(TargetTest, WithNoLevelStartedTheHighestLevelChoosesTheExplosion) {
    Playfield field({.highestState = 45});
    Tessaro::StateManager::Instance()->ResetState();  // as after a game over
    field.game().FinishState();
    field.Frames(2);
    EXPECT_EQ(field.ExplosionsOf(2), 1);
}

TEST(TargetTest, PiecesFlyApartOnePerFrameNeverDownwardsAndAreGoneAfterTwoSeconds) {
    Playfield field;
    field.game().FinishState();
    std::vector<eng::Ref<eng::GameObject>> objects;
    for (eng::Rigidbody2D* piece : field.pieces) {
        objects.emplace_back(&piece->gameObject());
    }
    const auto shown = [&objects] {
        int active = 0;
        for (const auto& o : objects) {
            active += o->activeSelf() ? 1 : 0;
        }
        return active;
    };
    ASSERT_TRUE(field.FramesUntil([&] { return shown() > 0; }));  // after the physics step
    for (int expected = 1; expected <= 4; ++expected) {
        EXPECT_EQ(shown(), expected);
        field.Frames(1);
    }
    for (eng::Rigidbody2D* piece : field.pieces) {
        EXPECT_EQ(piece->transform().parent(), nullptr);
        EXPECT_TRUE(piece->isDynamic());
        EXPECT_GE(piece->velocity().y, 0.0f);
        // The push points away from the centre, sideways as the piece lies.
        const float side = piece->transform().position().x - kTargetCentre.x;
        EXPECT_GT(piece->velocity().x * side, 0.0f);
    }
    field.Seconds(2.0);
    for (const auto& o : objects) {
        EXPECT_FALSE(o);
    }
}

TEST(TargetTest, ABossExplodesInItsRangesEffectAndNeverShowsItsPieces) {
    Playfield field({.bossLevel = 5, .highestState = 21});
    ASSERT_TRUE(field.game().IsBossState());
    field.game().FinishState();
    field.Seconds(0.5);
    EXPECT_EQ(field.ExplosionsOf(1), 1);
    EXPECT_FALSE(field.target->spRender->enabled());
    for (eng::Rigidbody2D* piece : field.pieces) {
        EXPECT_FALSE(piece->gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace playfieldtest
