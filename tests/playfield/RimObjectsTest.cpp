// Pre-placed knives and obstacles on the rim: placed with their local up pointing away from
// the target's centre, and flying off along it when the level is finished.

#include <gtest/gtest.h>

#include "tests/playfield/PlayfieldFixture.h"

namespace playfieldtest {
namespace {

struct RimKind {
    const char* name;
    eng::GameObject* Playfield::*original;
    float impulse;
};

const RimKind kKinds[] = {
    {"pre-placed knife", &Playfield::staticKnifeTemplate, StaticKnifeController::kImpulse},
    {"obstacle", &Playfield::obstacleTemplate, ObstacleController::kImpulse},
};

eng::Collider2D* OwnCollider(eng::GameObject& o) {
    return o.GetComponent<eng::Collider2D>();
}

TEST(RimObjectsTest, PlacedOnTheRimTheirUpPointsOutwardAndTheyFlyOffAlongIt) {
    struct Place {
        const char* where;
        float degrees;   // around the target from +x
        float rotation;  // the placement's turn
    };
    const Place places[] = {
        {"right", 0.0f, 270.0f},    {"top", 90.0f, 0.0f},           {"left", 180.0f, 90.0f},
        {"bottom", 270.0f, 180.0f}, {"upper right", 45.0f, 315.0f},
    };
    for (const RimKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Playfield field;
        std::vector<eng::Ref<eng::GameObject>> placed;
        for (const Place& p : places) {
            SCOPED_TRACE(p.where);
            eng::GameObject& o = field.PlaceOnRim(*(field.*kind.original), p.degrees);
            EXPECT_NEAR(eng::DeltaAngle(o.transform().rotation(), p.rotation), 0.0f, 1e-3f);
            const eng::Vec2 out{std::cos(p.degrees * eng::kDeg2Rad),
                                std::sin(p.degrees * eng::kDeg2Rad)};
            EXPECT_NEAR(o.transform().up().x, out.x, 1e-4f);
            EXPECT_NEAR(o.transform().up().y, out.y, 1e-4f);
            placed.emplace_back(&o);
        }
        field.Frames(1);
        field.game().FinishState();
        for (const auto& o : placed) {
            auto* body = o->GetComponent<eng::Rigidbody2D>();
            EXPECT_EQ(o->transform().parent(), nullptr);
            EXPECT_FALSE(OwnCollider(*o)->enabled());
            ASSERT_TRUE(body->isDynamic());
            const eng::Vec3 up = o->transform().up();
            EXPECT_NEAR(body->velocity().x, up.x * kind.impulse / body->mass(), 1e-3f);
            EXPECT_NEAR(body->velocity().y, up.y * kind.impulse / body->mass(), 1e-3f);
            EXPECT_NE(body->angularVelocity(), 0.0f);
        }
        field.Seconds(1.9);
        EXPECT_TRUE(placed[0]);
        field.Seconds(0.2);
        for (const auto& o : placed) {
            EXPECT_FALSE(o);
        }
    }
}

TEST(RimObjectsTest, AnObjectOnTheCentreIsOnlySpun) {
    for (const RimKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Playfield field;
        eng::GameObject& o =
            field.scene().Instantiate(*(field.*kind.original), eng::Vec3(kTargetCentre, 0), 0);
        o.transform().SetParent(&field.target->gameObject(), true);
        field.Frames(1);
        field.game().FinishState();
        auto* body = o.GetComponent<eng::Rigidbody2D>();
        EXPECT_NEAR(body->velocity().Length(), 0.0f, 1e-5f);
        EXPECT_GT(std::fabs(body->angularVelocity()), 0.0f);
    }
}

}  // namespace
}  // namespace playfieldtest
