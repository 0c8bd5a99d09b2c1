// The thrown knife: the glide, the hit test fixed at the throw, sticking below the target's
// centre, failing on a knife (fall, reset, revive or game over), and the flight off the
// target at the end of a level.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/playfield/PlayfieldFixture.h"

namespace playfieldtest {
namespace {

const eng::Vec2 kStuckPoint{kTargetCentre.x, kTargetCentre.y - (kTargetRadius + 0.5f)};

bool Stuck(const DynamicKnifeController& k) {
    return k.transform().parent() != nullptr;
}
bool Falling(const DynamicKnifeController& k) {
    return k.rigid && k.rigid->isDynamic();
}
eng::Vec2 Pos(const eng::Component& c) {
    return c.transform().position().xy();
}

void ExpectNear(eng::Vec2 actual, eng::Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(KnifeTest, TheFirstGlideRecordsTheSpawnPointAndEndsInTheThrowPosition) {
    Playfield field;
    auto knives = field.AddKnives(1);
    field.game().MoveKnifeToKnifePosition();
    EXPECT_EQ(knives[0]->originalPos, kSpawn);
    field.Frames(1);  // two of its three frames
    EXPECT_GT(Pos(*knives[0]).y, kSpawn.y);
    EXPECT_LT(Pos(*knives[0]).y, kThrowPosition.y);
    field.Frames(3);
    ExpectNear(Pos(*knives[0]), kThrowPosition);
}

TEST(KnifeTest, AKnifeThatMeetsTheTargetSticksStraightBelowItsCentre) {
    // Off the centre line too: the knife is put below the centre whatever the hit point's x.
    for (float x : {0.0f, 0.8f, -0.6f}) {
        SCOPED_TRACE(x);
        Playfield field;
        auto knives = field.AddKnives(2);
        DynamicKnifeController& knife = field.BringKnife();
        ASSERT_EQ(&knife, knives[1]);
        knife.transform().SetPosition(eng::Vec2{x, kThrowPosition.y});
        const float targetY = field.target->transform().position().y;
        field.Throw();
        ASSERT_TRUE(field.FramesUntil([&] { return Stuck(knife); }));
        EXPECT_FALSE(knife.hitOtherKnife);
        ExpectNear(Pos(knife), kStuckPoint);
        EXPECT_EQ(knife.transform().parent(), &field.target->transform());
        EXPECT_FLOAT_EQ(knife.transform().rotation(), 0.0f);
        EXPECT_EQ(field.Plays(field.sound().hitTarget), 1);
        EXPECT_FLOAT_EQ(knife.forceUp, knife.normalKnifeForceUp);
        EXPECT_FLOAT_EQ(knife.torque, knife.normalKnifeTorque);
        // The next knife is brought up, and the target jolts.
        EXPECT_EQ(field.game().currentDynamicKnifeControl.get(), knives[0]);
        EXPECT_TRUE(knives[0]->gameObject().activeSelf());
        field.Frames(2);
        EXPECT_GT(field.target->transform().position().y, targetY);
    }
}

TEST(KnifeTest, TheLastKnifeFinishesTheLevelAndLeavesStraightUp) {
    Playfield field;
    auto knives = field.AddKnives(1);
    DynamicKnifeController& knife = field.BringKnife();
    field.Throw();
    ASSERT_TRUE(
        field.FramesUntil([&] { return field.game().GetGameState() == GameState::FinishState; }));
    EXPECT_FLOAT_EQ(knife.forceUp, knife.lastKnifeForceUp);
    EXPECT_FLOAT_EQ(knife.torque, knife.lastKnideTorque);
    EXPECT_EQ(knife.transform().parent(), nullptr);
    EXPECT_FALSE(knife.boxCollider->enabled());
    EXPECT_NEAR(knife.rigid->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(knife.rigid->velocity().y, 25.0f / knife.rigid->mass(), 1e-3f);
}

// A stuck knife that only one edge of the thrown knife would graze.
TEST(KnifeTest, AGrazeByEitherEdgeFailsAndTheFlightEndsAtThatEdge) {
    struct Case {
        const char* name;
        float stuckX;
        float endX;
    };
    const float w = kKnifeSize.x;
    const Case cases[] = {{"right edge", 0.3f, w / 2}, {"left edge", -0.3f, -w / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Playfield field;
        field.StuckKnifeAt({c.stuckX, kStuckPoint.y});
        field.AddKnives(1);
        DynamicKnifeController& knife = field.BringKnife();
        field.Throw();
        EXPECT_TRUE(knife.hitOtherKnife);
        ASSERT_TRUE(field.FramesUntil([&] { return Falling(knife); }));
        // Half its height below the stuck knife's lower end, at the edge that met it.
        ExpectNear(Pos(knife), {c.endX, kStuckPoint.y - kKnifeSize.y}, 1e-3f);
        EXPECT_FALSE(knife.boxCollider->enabled());
        ASSERT_EQ(field.captures.captures.size(), 1u);
        EXPECT_EQ(field.captures.captures[0].path,
                  (field.dataFolder.path / "screenshot.png").string());
        EXPECT_EQ(field.Plays(field.sound().gameOver), 1);
        EXPECT_EQ(field.Plays(field.sound().hitTarget), 0);
    }
}

// The outcome is settled by the rays at the throw; the target turns on meanwhile.
TEST(KnifeTest, WhatTheRaysFoundAtTheThrowDecidesTheOutcome) {
    struct Case {
        const char* name;
        float angleAtThrow;   // of the target, with a stuck knife below its centre at 0
        float angleInFlight;  // turned to just after the throw
        bool fails;
    };
    const Case cases[] = {
        {"a knife turning into the path does not fail it", 90.0f, 0.0f, false},
        {"a knife turning away still fails it", 0.0f, 90.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Playfield field;
        field.StuckKnifeAt(kStuckPoint);
        field.AddKnives(2);
        DynamicKnifeController& knife = field.BringKnife();
        field.target->transform().SetRotation(c.angleAtThrow);
        field.Throw(10.0f);  // a slow flight of about 0.4 s
        field.Frames(2);
        field.target->transform().SetRotation(c.angleInFlight);
        ASSERT_TRUE(field.FramesUntil([&] { return Stuck(knife) || Falling(knife); }));
        EXPECT_EQ(knife.hitOtherKnife, c.fails);
        EXPECT_EQ(Falling(knife), c.fails);
        if (!c.fails) {
            ExpectNear(Pos(knife), kStuckPoint);
        }
    }
}

TEST(KnifeTest, AFailedKnifeKeepsTouchOffUntilItLeavesTheViewThenWaitsAtItsSpawn) {
    struct Case {
        const char* name;
        bool rewardedReady;
        GameState after;
    };
    const Case cases[] = {{"no video ready", false, GameState::GameOver},
                          {"a video ready", true, GameState::Revive}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Playfield field;
        field.veltra->isloadedRewardedVideoAd = c.rewardedReady;
        field.StuckKnifeAt(kStuckPoint);
        auto knives = field.AddKnives(3);
        field.game().PlayingGame();
        field.Seconds(1.1);  // every touch the game manager had pending has come back
        DynamicKnifeController& knife = *knives[2];
        field.Throw();
        float lastActiveY = 0.0f;
        while (knife.gameObject().activeSelf()) {
            lastActiveY = Pos(knife).y;
            field.game().disableTouch = false;  // whatever gave touch back, the knife takes it
            field.Frames(1);
            EXPECT_TRUE(field.game().disableTouch);
            ASSERT_LT(field.engine->time().frameCount(), 600);
        }
        // It went only once below a tenth of the view under its bottom edge (y = -6).
        EXPECT_GT(lastActiveY, -6.0f);
        EXPECT_LT(lastActiveY, -5.5f);
        EXPECT_EQ(Pos(knife), kSpawn);
        EXPECT_FLOAT_EQ(knife.transform().rotation(), 0.0f);
        EXPECT_EQ(knife.rigid->bodyType(), eng::RigidbodyType2D::Static);
        EXPECT_TRUE(knife.boxCollider->enabled());
        EXPECT_EQ(field.game().GetGameState(), c.after);
    }
}

TEST(KnifeTest, AReviveGlidesTheSameKnifeFromItsSpawnAndASecondFailureEndsTheRun) {
    Playfield field;
    field.veltra->isloadedRewardedVideoAd = true;
    field.StuckKnifeAt(kStuckPoint);
    auto knives = field.AddKnives(2);
    field.game().PlayingGame();
    field.Frames(6);
    DynamicKnifeController& knife = *knives[1];
    field.Throw();
    ASSERT_TRUE(field.FramesUntil([&] { return !knife.gameObject().activeSelf(); }));
    ASSERT_EQ(field.game().GetGameState(), GameState::Revive);

    field.game().SetContinueGame();
    EXPECT_EQ(field.game().currentDynamicKnifeControl.get(), &knife);
    EXPECT_TRUE(knife.gameObject().activeSelf());
    field.Frames(6);
    ExpectNear(Pos(knife), kThrowPosition);
    EXPECT_EQ(knife.originalPos, kSpawn);
    field.Throw();
    ASSERT_TRUE(field.FramesUntil([&] { return !knife.gameObject().activeSelf(); }));
    EXPECT_EQ(field.game().GetGameState(), GameState::GameOver);  // the video is still ready
    EXPECT_EQ(field.captures.captures.size(), 2u);
}

// After a revive touch is on at once; a throw during the glide must end the glide, or the
// glide would drag the knife off the target once it has stuck.
TEST(KnifeTest, AThrowDuringTheGlideEndsTheGlide) {
    Playfield field;
    field.veltra->isloadedRewardedVideoAd = true;
    eng::GameObject& inTheWay = field.StuckKnifeAt(kStuckPoint);
    auto knives = field.AddKnives(2);
    field.game().PlayingGame();
    field.Frames(6);
    DynamicKnifeController& knife = *knives[1];
    field.Throw();
    ASSERT_TRUE(field.FramesUntil([&] { return !knife.gameObject().activeSelf(); }));
    field.scene().DestroyImmediate(inTheWay);

    field.game().knifeDelayTime = 1.0f;
    field.game().SetContinueGame();
    ASSERT_FALSE(field.game().disableTouch);
    field.Frames(1);
    field.Throw();  // while it glides
    ASSERT_TRUE(field.FramesUntil([&] { return Stuck(knife); }));
    ExpectNear(Pos(knife), kStuckPoint);
    field.Seconds(1.0);
    EXPECT_EQ(knife.transform().parent(), &field.target->transform());
    ExpectNear(Pos(knife), kStuckPoint, 2e-3f);  // only the target's jolt moved it
}

// Content keeps the target in every throw's path; should the rays meet nothing all the same,
// the throw still ends: the knife comes back, touch returns and play goes on.
TEST(KnifeTest, AThrowWhoseRaysMeetNothingGivesTheKnifeBackAndTouchReturns) {
    Playfield field;
    auto knives = field.AddKnives(2);
    field.game().PlayingGame();
    field.Seconds(1.1);
    DynamicKnifeController& knife = *knives[1];
    field.target->circleCollider->SetEnabled(false);
    field.Throw();
    ASSERT_EQ(field.game().knifeCount, 1);
    ASSERT_TRUE(field.FramesUntil([&] { return !field.game().disableTouch; }, 120));
    EXPECT_EQ(field.game().knifeCount, 2);
    EXPECT_EQ(field.game().currentDynamicKnifeControl.get(), &knife);
    EXPECT_EQ(knife.transform().parent(), nullptr);
    ExpectNear(Pos(knife), kThrowPosition);
    EXPECT_EQ(field.game().GetGameState(), GameState::Playing);

    field.target->circleCollider->SetEnabled(true);
    field.Throw();
    ASSERT_TRUE(field.FramesUntil([&] { return Stuck(knife); }));
    ExpectNear(Pos(knife), kStuckPoint);
}

TEST(KnifeTest, AtTheLevelsEndTheLastKnifeFliesUpAndTheOthersOutward) {
    struct Case {
        const char* name;
        bool allUp;  // designer set the normal impulse equal to the last one
    };
    for (const Case& c : {Case{"radially", false}, Case{"all straight up", true}}) {
        SCOPED_TRACE(c.name);
        Playfield field;
        auto knives = field.AddKnives(3);
        for (DynamicKnifeController* k : knives) {
            if (c.allUp) {
                k->normalKnifeForceUp = k->lastKnifeForceUp;
            }
        }
        for (int i = 0; i < 3; ++i) {
            DynamicKnifeController& knife = field.BringKnife();
            field.Throw();
            ASSERT_TRUE(field.FramesUntil([&] {
                // The last one sticks first and finishes the level at the next physics step.
                return (i < 2 && Stuck(knife)) ||
                       field.game().GetGameState() == GameState::FinishState;
            }));
            field.target->transform().SetRotation(120.0f * static_cast<float>(i + 1));
        }
        ASSERT_EQ(field.game().GetGameState(), GameState::FinishState);
        for (DynamicKnifeController* k : knives) {
            SCOPED_TRACE(k == knives[0] ? "last" : "earlier");
            EXPECT_EQ(k->transform().parent(), nullptr);
            EXPECT_FALSE(k->boxCollider->enabled());
            const eng::Vec2 v = k->rigid->velocity();
            const bool up = c.allUp || k == knives[0];
            const eng::Vec2 d = up ? eng::Vec2{0, 1}
                                   : (Pos(*k) - kTargetCentre) / (Pos(*k) - kTargetCentre).Length();
            ExpectNear(v, d * (k->forceUp / k->rigid->mass()), 1e-3f);
        }
        std::vector<eng::Ref<eng::GameObject>> objects;
        for (DynamicKnifeController* k : knives) {
            objects.emplace_back(&k->gameObject());
        }
        field.Seconds(1.9);
        EXPECT_TRUE(objects[1]);
        field.Seconds(0.2);
        for (const auto& o : objects) {
            EXPECT_FALSE(o);
        }
    }
}

}  // namespace
}  // namespace playfieldtest
