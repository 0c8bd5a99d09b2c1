// The bodies' masses keep every effect on screen and every spin inside the physics' limit of
// a quarter turn per step: measured on bodies shaped like the game's.

#include <gtest/gtest.h>

#include "tests/playfield/PlayfieldFixture.h"

namespace playfieldtest {
namespace {

constexpr float kSpinLimit = 0.25f * 2.0f * eng::kPi / eng::Time::kFixedDeltaTime;  // rad/s

eng::Rigidbody2D& MakeBody(Playfield& field, const eng::GameObject& original, eng::Vec2 at) {
    eng::GameObject& o = field.scene().Instantiate(original, eng::Vec3(at, 0.0f), 0.0f);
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
        eng::Vec2 at;    // where the body is, the target's centre at (0, 2)
        eng::Vec2 push;  // impulse applied at the target's centre
        float spin;      // angular impulse
    };
    const Case cases[] = {
        {"last knife", &Playfield::knifeTemplate, {0, 0}, {0, 25}, 15},
        {"failed knife", &Playfield::knifeTemplate, {0, -1}, {0, 0}, 10},
        {"pre-placed knife", &Playfield::staticKnifeTemplate, {1.5f, 2}, {8, 0}, 7},
        {"obstacle", &Playfield::obstacleTemplate, {1.5f, 2}, {6, 0}, 10},
        {"coin at the side", &Playfield::coinTemplate, {-1.5f, 2}, {0, 10}, 3},
        {"reward coin", &Playfield::coinTemplate, {0, -5}, {0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Playfield field;
        eng::Rigidbody2D& body = MakeBody(field, *(field.*c.original), c.at);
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
    eng::Rigidbody2D& last = MakeBody(field, *field.knifeTemplate, {0, 0});
    last.AddForce({0, 25}, eng::ForceMode2D::Impulse);
    eng::Rigidbody2D& outward = MakeBody(field, *field.knifeTemplate, {1.5f, 2});
    outward.AddForce({8, 0}, eng::ForceMode2D::Impulse);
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
