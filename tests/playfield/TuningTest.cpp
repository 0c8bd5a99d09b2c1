// The shipped bodies (timings.json) keep every effect on screen and every spin inside the
// physics' limit of a quarter turn per step: measured on the templates the play scene's builder
// makes from them, pushed as the controllers push them when a level ends.

#include <gtest/gtest.h>

#include "tests/playfield/PlayfieldFixture.h"

namespace playfieldtest {
namespace {

constexpr float kSpinLimit = 0.25f * 2.0f * eng::kPi / eng::Time::kFixedDeltaTime;  // rad/s

// A copy of `original` at `at`, turned as on the rim (its up away from the target's centre)
// or upright as a knife in flight.
eng::Rigidbody2D& MakeBody(Playfield& field, const eng::GameObject& original, eng::Vec2 at,
                           float rotation = 0.0f) {
    eng::GameObject& o = field.scene().Instantiate(original, eng::Vec3(at, 0.0f), rotation);
    auto& body = *o.GetComponent<eng::Rigidbody2D>();
    // As at the end of a level: the knives' and obstacles' colliders are off, and the coins'
    // are triggers, so nothing is held back by the target.
    if (auto* collider = o.GetComponent<eng::Collider2D>(); collider && !collider->isTrigger()) {
        collider->SetEnabled(false);
    }
    body.SetBodyType(eng::RigidbodyType2D::Dynamic);
    return body;
}

float SpinRadians(const eng::Rigidbody2D& body) {
    return std::fabs(body.angularVelocity()) * eng::kDeg2Rad;
}

TEST(TuningTest, SpinsOfEveryEffectStayBelowTheLimit) {
    struct Case {
        const char* name;
        eng::GameObject* Playfield::*original;
        eng::Vec2 at;    // where the body is, from the target's centre
        float rotation;  // as it stands there
        eng::Vec2 push;  // impulse applied at the target's centre
        float spin;      // angular impulse
    };
    Playfield field;
    const auto& knife = *field.knifeTemplate->GetComponent<DynamicKnifeController>();
    constexpr float kFailSpin = 10.0f;  // a knife that met a knife
    const Case cases[] = {
        {"last knife",
         &Playfield::knifeTemplate,
         {0, -2},
         0,
         {0, knife.lastKnifeForceUp},
         knife.lastKnideTorque},
        {"outward knife",
         &Playfield::knifeTemplate,
         {1.5f, 0},
         270,
         {knife.normalKnifeForceUp, 0},
         knife.normalKnifeTorque},
        {"failed knife", &Playfield::knifeTemplate, {0, -3}, 0, {0, 0}, kFailSpin},
        {"pre-placed knife",
         &Playfield::staticKnifeTemplate,
         {1.5f, 0},
         270,
         {StaticKnifeController::kImpulse, 0},
         StaticKnifeController::kAngularImpulse},
        {"obstacle",
         &Playfield::obstacleTemplate,
         {1.5f, 0},
         270,
         {ObstacleController::kImpulse, 0},
         ObstacleController::kAngularImpulse},
        {"coin at the side",
         &Playfield::coinTemplate,
         {-1.5f, 0},
         90,
         {0, CoinController::kLevelEndImpulse},
         CoinController::kLevelEndAngularImpulse},
        {"reward coin",
         &Playfield::coinTemplate,
         {0, -7},
         0,
         {0, 0},
         CoinController::kRewardAngularImpulse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Rigidbody2D& body =
            MakeBody(field, *(field.*c.original), kTargetCentre + c.at, c.rotation);
        body.AddForceAtPosition(c.push, kTargetCentre, eng::ForceMode2D::Impulse);
        body.AddTorque(c.spin, eng::ForceMode2D::Impulse);
        EXPECT_LT(SpinRadians(body), kSpinLimit);
        EXPECT_GT(SpinRadians(body), 0.1f * kSpinLimit);  // and still a lively spin
    }
}

TEST(TuningTest, RewardCoinsOfEitherExtremeBurstInsideTheView) {
    for (float impulse : {CoinController::kRewardMinImpulse, CoinController::kRewardMaxImpulse}) {
        SCOPED_TRACE(impulse);
        Playfield field;
        eng::Rigidbody2D& body = MakeBody(field, *field.coinTemplate, {0, -5});
        body.AddForce({0, impulse}, eng::ForceMode2D::Impulse);
        ASSERT_TRUE(field.FramesUntil([&] { return body.velocity().y <= 0.0f; }));
        const float top = body.transform().position().y;
        EXPECT_GT(top, -4.0f);
        EXPECT_LT(top, 4.5f);
    }
}

TEST(TuningTest, LevelEndFlightsAreSeenLeaving) {
    // The last knife clears the top of the view within its 2 s; an outward knife travels
    // visibly before it is gone.
    Playfield field;
    const auto& knife = *field.knifeTemplate->GetComponent<DynamicKnifeController>();
    eng::Rigidbody2D& last = MakeBody(field, *field.knifeTemplate, {0, 0});
    last.AddForce({0, knife.lastKnifeForceUp}, eng::ForceMode2D::Impulse);
    eng::Rigidbody2D& outward = MakeBody(field, *field.knifeTemplate, {1.5f, 2});
    outward.AddForce({knife.normalKnifeForceUp, 0}, eng::ForceMode2D::Impulse);
    float lastTop = 0.0f;
    for (int i = 0; i < 120; ++i) {
        field.Frames(1);
        lastTop = std::max(lastTop, last.transform().position().y);
    }
    EXPECT_GT(lastTop, 5.0f);
    EXPECT_GT(outward.transform().position().x, 4.0f);
}

}  // namespace
}  // namespace playfieldtest
