// Pre-placed knives and obstacles on the rim: placed with their local up pointing away from
// the target's centre, and flying off along it when the level is finished.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// Play may be pressed in the level's first frame, while the builder still places one object a
// frame: the target already turns, and every later object must still take a free point of the
// rim as the target now stands, facing outward, and no coin may be taken by a rim object.
TEST(RimObjectsTest, ObjectsPlacedWhileTheTargetTurnsKeepTheirOwnPointsOfTheRim) {
    Playfield field({.speed = 300, .coins = 6, .staticKnives = 6, .obstacles = 4});
    const int coinsBefore = Tessaro::CoinManager::Instance()->Coins();
    field.game().PlayingGame();
    field.Seconds(3.0);
    std::vector<int> slots;
    for (eng::Transform* child : field.target->transform().children()) {
        const eng::GameObject& o = child->gameObject();
        if (o.GetComponent<CoinController>() == nullptr &&
            o.GetComponent<StaticKnifeController>() == nullptr &&
            o.GetComponent<ObstacleController>() == nullptr) {
            continue;  // the target's own pieces
        }
        SCOPED_TRACE(o.name());
        const eng::Vec3 local = child->localPosition();
        EXPECT_NEAR(std::hypot(local.x, local.y), kTargetRadius, 1e-3f);
        const float around = std::atan2(local.y, local.x) * eng::kRad2Deg;
        const float slot = around / 22.5f;
        EXPECT_NEAR(slot, std::round(slot), 1e-3f);
        slots.push_back((static_cast<int>(std::lround(slot)) + 16) % 16);
        // Its up axis points away from the centre, in the target's own frame.
        const float outward = around - 90.0f;
        EXPECT_NEAR(eng::DeltaAngle(child->localRotation(), eng::NormalizeAngle(outward)), 0.0f,
                    1e-2f);
    }
    ASSERT_EQ(slots.size(), 16u);
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(std::unique(slots.begin(), slots.end()), slots.end());
    EXPECT_EQ(Tessaro::CoinManager::Instance()->Coins(), coinsBefore);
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
