// Ray casts: the nearest collider, never the one the ray starts in, never a trigger, and always
// against the pose the player sees.

#include <cmath>

#include "tests/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using eng::RigidbodyType2D;
using eng::Vec2;

constexpr Vec2 kUp{0.0f, 1.0f};

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, ReportsTheNearestHitWithPointNormalAndDistance) {
    Box(Object("near", {0, 3}), {2, 1});
    Circle(Object("far", {0, 6}), 1.0f);
    const eng::RaycastHit2D hit = physics.Raycast({0.5f, 0}, kUp, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject->name(), "near");
    EXPECT_EQ(hit.collider.get(), hit.gameObject->GetComponent<eng::Collider2D>());
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.25f, 1e-4f);

    EXPECT_EQ(FirstMet({0, 0}, kUp, 2.4f), "") << "too short";
    EXPECT_EQ(FirstMet({0, 0}, {0, -1}), "") << "wrong way";
    EXPECT_EQ(FirstMet({0, 0}, {0, 0}), "") << "no direction";
    EXPECT_EQ(FirstMet({0, 0}, {0, 0.001f}), "near") << "direction need not be a unit";
}

// A knife casts from its own centre and edges: its own collider is never the answer.
TEST_F(RaycastTest, DoesNotReportTheColliderTheRayStartsIn) {
    struct Case {
        const char* what;
        Vec2 from;
    };
    const Case cases[] = {
        {"centre of the box", {0.0f, 0.0f}},      {"left edge of the box", {-0.15f, 0.0f}},
        {"right edge of the box", {0.15f, 0.0f}}, {"bottom edge of the box", {0.0f, -0.6f}},
        {"inside the disc", {0.0f, 4.8f}},
    };
    auto& knife = Object("knife", {0, 0});
    Box(knife, {0.3f, 1.2f});
    Body(knife, RigidbodyType2D::Kinematic);
    Circle(Object("target", {0, 5}), 0.5f);
    Box(Object("beyond", {0, 8}), {2, 1});
    for (const Case& c : cases) {
        const std::string expected = c.from.y > 4.0f ? "beyond" : "target";
        EXPECT_EQ(FirstMet(c.from, kUp), expected) << c.what;
    }
    // The same knife is met by a ray from outside it (a later throw meets a stuck knife).
    EXPECT_EQ(FirstMet({0, -3}, kUp), "knife");
}

TEST_F(RaycastTest, SkipsTriggersAndTheIgnoredObjectUnlessAsked) {
    Box(Object("coin", {0, 2}), {1, 1}, true);
    auto& stuck = Object("stuck", {0, 4});
    Box(stuck, {1, 1});
    Circle(Object("target", {0, 7}), 1.0f);
    EXPECT_EQ(FirstMet({0, 0}, kUp), "stuck");
    EXPECT_EQ(physics.Raycast({0, 0}, kUp, 20, {.ignore = &stuck}).gameObject->name(), "target");
    EXPECT_EQ(physics.Raycast({0, 0}, kUp, 20, {.hitTriggers = true}).gameObject->name(), "coin");
}

TEST_F(RaycastTest, EdgesAreMetFromBothSides) {
    auto& obstacle = Object("obstacle", {0, 3});
    obstacle.AddComponent<eng::EdgeCollider2D>().SetPoints({{-1, 0}, {0, 0.5f}, {1, 0}});
    EXPECT_EQ(FirstMet({0.5f, 0}, kUp), "obstacle");
    EXPECT_EQ(FirstMet({0.5f, 6}, {0, -1}), "obstacle");
    EXPECT_NEAR(physics.Raycast({0.5f, 0}, kUp, 10).point.y, 3.25f, 1e-4f);
}

// The target turns in Update, and there is no physics step in about one frame of six: the ray
// must see the rim objects where they are drawn, not where the last step left them.
TEST_F(RaycastTest, SeesTheNewPoseRightAfterMovingOrTurningAParent) {
    auto& target = Object("target", {0, 5});
    auto& stuck = Object("stuck", {0, 5}, &target);
    stuck.transform().SetLocalPosition(Vec2{0, -1.5f});
    Box(stuck, {0.3f, 1.0f});
    Body(stuck, RigidbodyType2D::Kinematic);
    Steps(1);
    ASSERT_EQ(FirstMet({0, 0}, kUp), "stuck");

    target.transform().SetRotation(90.0f);  // the stuck knife is now on the right of the centre
    EXPECT_EQ(FirstMet({0, 0}, kUp), "");
    EXPECT_EQ(FirstMet({1.5f, 0}, kUp), "stuck");
    const eng::RaycastHit2D side = physics.Raycast({3, 5}, {-1, 0}, 10);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side.point.x, 2.0f, 1e-3f) << "turned with its parent: now lying along x";

    target.transform().SetPosition(Vec2{-4, 5});
    EXPECT_EQ(FirstMet({1.5f, 0}, kUp), "");
    EXPECT_EQ(FirstMet({-2.5f, 0}, kUp), "stuck");
}

// Rays cast after one sync see the bodies where it left them; a plain ray syncs first.
TEST_F(RaycastTest, RaysCastAsSyncedSeeThePoseOfTheLastSync) {
    auto& stuck = Object("stuck", {0, 5});
    Box(stuck, {0.3f, 1.0f});
    Body(stuck, RigidbodyType2D::Kinematic);
    physics.SyncTransforms();
    EXPECT_TRUE(physics.RaycastAsSynced({0, 0}, kUp, 10));
    stuck.transform().SetPosition(Vec2{4, 5});
    EXPECT_TRUE(physics.RaycastAsSynced({0, 0}, kUp, 10)) << "not synced since the move";
    EXPECT_FALSE(physics.RaycastAsSynced({4, 0}, kUp, 10));
    EXPECT_EQ(FirstMet({0, 0}, kUp), "") << "a plain ray syncs";
    EXPECT_TRUE(physics.RaycastAsSynced({4, 0}, kUp, 10));
}

TEST_F(RaycastTest, ColliderChangesTakeEffectAtTheNextQuery) {
    auto& wall = Object("wall", {0, 3});
    auto& box = Box(wall, {1, 1});
    EXPECT_EQ(FirstMet({1.5f, 0}, kUp), "");
    box.SetSize({4, 1});
    EXPECT_EQ(FirstMet({1.5f, 0}, kUp), "wall");
    box.SetOffset({-2, 0});
    EXPECT_EQ(FirstMet({1.5f, 0}, kUp), "");
    EXPECT_EQ(FirstMet({-3.5f, 0}, kUp), "wall");
    box.SetTrigger(true);
    EXPECT_EQ(FirstMet({-3.5f, 0}, kUp), "");
    box.SetTrigger(false);
    box.SetEnabled(false);
    EXPECT_EQ(FirstMet({-3.5f, 0}, kUp), "");
    box.SetEnabled(true);
    EXPECT_EQ(FirstMet({-3.5f, 0}, kUp), "wall");

    auto& disc = Circle(Object("disc", {10, 3}), 0.5f);
    EXPECT_EQ(FirstMet({10.8f, 0}, kUp), "");
    disc.SetRadius(1.0f);
    EXPECT_EQ(FirstMet({10.8f, 0}, kUp), "disc");
}

// A body the last query brought up to date is left alone until something of it changes: each
// change here comes alone, with nothing moved, and the next ray must still see it.
TEST_F(RaycastTest, AColliderChangeAloneReachesABodyAlreadySynced) {
    struct Case {
        const char* change;
        void (*before)(eng::GameObject& wall, eng::BoxCollider2D& box);
        void (*after)(eng::GameObject& wall, eng::BoxCollider2D& box);
        float rayX;  // from the wall's middle
        bool metBefore;
        bool metAfter;
    };
    const Case cases[] = {
        {"switched off", [](eng::GameObject&, eng::BoxCollider2D&) {},
         [](eng::GameObject&, eng::BoxCollider2D& box) { box.SetEnabled(false); }, 0.0f, true,
         false},
        {"switched back on",
         [](eng::GameObject&, eng::BoxCollider2D& box) { box.SetEnabled(false); },
         [](eng::GameObject&, eng::BoxCollider2D& box) { box.SetEnabled(true); }, 0.0f, false,
         true},
        {"switched off while its object was hidden",
         [](eng::GameObject& wall, eng::BoxCollider2D&) { wall.SetActive(false); },
         [](eng::GameObject& wall, eng::BoxCollider2D& box) {
             box.SetEnabled(false);
             wall.SetActive(true);
         },
         0.0f, false, false},
        {"a second collider added beside the first", [](eng::GameObject&, eng::BoxCollider2D&) {},
         [](eng::GameObject& wall, eng::BoxCollider2D&) {
             auto& second = wall.AddComponent<eng::BoxCollider2D>();
             second.SetOffset({2, 0});
         },
         2.0f, false, true},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        x += 10.0f;
        auto& wall = Object("wall", {x, 3});
        auto& box = Box(wall, {1, 1});
        c.before(wall, box);
        ASSERT_EQ(FirstMet({x + c.rayX, 0}, kUp), c.metBefore ? "wall" : "");
        c.after(wall, box);
        EXPECT_EQ(FirstMet({x + c.rayX, 0}, kUp), c.metAfter ? "wall" : "");
    }
}

TEST_F(RaycastTest, TheObjectsWorldScaleAppliesToItsShapes) {
    auto& holder = Object("holder", {0, 3});
    holder.transform().SetLocalScale({2, 1, 1});
    auto& wall = Object("wall", {0, 3}, &holder);
    Box(wall, {1, 1});
    EXPECT_EQ(FirstMet({0.8f, 0}, kUp), "wall");
    holder.transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(FirstMet({0.8f, 0}, kUp), "");
}

}  // namespace
}  // namespace physicstest
