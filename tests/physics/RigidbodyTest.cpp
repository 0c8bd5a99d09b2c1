// Bodies: gravity and write-back, mass and inertia, impulses that act at once, switching kinds.

#include <cmath>

#include "tests/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using eng::ForceMode2D;
using eng::RigidbodyType2D;
using eng::Vec2;

constexpr float kDegPerRad = 180.0f / 3.14159265f;

class RigidbodyTest : public PhysicsTest {
protected:
    // A free body of 1 x 2 with nothing around it.
    eng::Rigidbody2D& Free(Vec2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto& o = Object("free", at);
        box = &Box(o, {1, 2});
        return Body(o, type);
    }
    eng::BoxCollider2D* box = nullptr;
};

TEST_F(RigidbodyTest, DynamicBodiesFallUnderGravityAndWriteTheirPoseBack) {
    auto& body = Free({1, 2});
    body.SetAngularVelocity(90.0f);
    Steps(50);
    const eng::Transform& t = body.transform();
    EXPECT_NEAR(t.position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 2.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(t.rotation(), 90.0f, 0.01f) << "spun a quarter turn in one second";

    auto& floating = Free({5, 0});
    floating.SetGravityScale(0.0f);
    Steps(10);
    EXPECT_EQ(floating.transform().position().y, 0.0f);
}

TEST_F(RigidbodyTest, MassIsOneWhateverTheSizeAndInertiaFollowsTheShape) {
    auto& body = Free({0, 0});
    EXPECT_FLOAT_EQ(body.mass(), 1.0f);
    body.AddForce({0, 5}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(body.velocity().y, 5.0f);
    EXPECT_NEAR(body.inertia(), (1.0f + 4.0f) / 12.0f, 1e-5f);

    body.SetMass(2.0f);
    EXPECT_NEAR(body.inertia(), 2.0f * (1.0f + 4.0f) / 12.0f, 1e-5f);
    body.AddForce({0, 4}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(body.velocity().y, 7.0f);
}

TEST_F(RigidbodyTest, AnImpulseAtAPointGivesLinearAndAngularVelocityAtOnce) {
    auto& body = Free({2, 3});
    body.SetGravityScale(0.0f);
    // Pushed up at a point one unit right of the centre: it rises and turns counter-clockwise.
    body.AddForceAtPosition({0, 10}, {3, 3}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(body.velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(body.velocity().y, 10.0f);
    const float inertia = 5.0f / 12.0f;
    EXPECT_NEAR(body.angularVelocity(), 10.0f / inertia * kDegPerRad, 0.5f);

    // Pushed at the centre of a far object (a target's centre): outward and spinning.
    auto& other = Free({0, 0});
    other.SetGravityScale(0.0f);
    other.AddForceAtPosition({0, -8}, {0, 5}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(other.velocity().y, -8.0f);
    EXPECT_FLOAT_EQ(other.angularVelocity(), 0.0f) << "the push passes through its centre";
}

// A failed knife switches its collider off, becomes dynamic and is spun.
TEST_F(RigidbodyTest, AnAngularImpulseSpinsABodyWhoseColliderIsDisabled) {
    auto& body = Free({0, 0}, RigidbodyType2D::Kinematic);
    Steps(1);
    box->SetEnabled(false);
    body.SetBodyType(RigidbodyType2D::Dynamic);
    body.AddTorque(10.0f, ForceMode2D::Impulse);
    EXPECT_NEAR(body.angularVelocity(), 10.0f / (5.0f / 12.0f) * kDegPerRad, 0.5f);
    EXPECT_NEAR(body.inertia(), 5.0f / 12.0f, 1e-5f);
    Steps(5);
    EXPECT_GT(body.transform().rotation(), 10.0f);
    EXPECT_EQ(FirstMet({0, -5}, {0, 1}), "") << "no collider in the world any more";
}

TEST_F(RigidbodyTest, SwitchingTheKindTakesThePoseFromTheTransform) {
    auto& body = Free({0, 0}, RigidbodyType2D::Kinematic);
    Steps(1);
    // The game moves a knife by its transform, then makes it dynamic in the same frame.
    body.transform().SetPosition(Vec2{3, 4});
    body.transform().SetRotation(30.0f);
    body.SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_NEAR(body.worldCenterOfMass().x, 3.0f, 1e-5f);
    EXPECT_NEAR(body.worldCenterOfMass().y, 4.0f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(body.transform().position().x, 3.0f, 1e-4f);
    EXPECT_LT(body.transform().position().y, 4.0f);
    EXPECT_NEAR(body.transform().rotation(), 30.0f, 1e-3f);

    // A fallen knife is made static and put back at its spawn point: it stays there.
    body.SetBodyType(RigidbodyType2D::Static);
    body.transform().SetPosition(Vec2{0, -6});
    body.transform().SetRotation(0.0f);
    Steps(10);
    EXPECT_EQ(body.transform().position().y, -6.0f);
    EXPECT_EQ(body.velocity().y, 0.0f);
    EXPECT_EQ(FirstMet({0, -9}, {0, 1}), "free");
}

// A body the last step brought up to date, whose object then gains a rigidbody or whose kind
// is switched with nothing moved, falls from the next step on.
TEST_F(RigidbodyTest, ABodyChangeAloneReachesABodyAlreadyStepped) {
    struct Case {
        const char* change;
        bool kinematicFirst;  // else the object has only its collider: a static body
    };
    for (const Case c : {Case{"a rigidbody added", false}, Case{"made dynamic", true}}) {
        SCOPED_TRACE(c.change);
        auto& o = Object("crate", {0, 0});
        Box(o, {1, 1});
        if (c.kinematicFirst) {
            Body(o, RigidbodyType2D::Kinematic);
        }
        Steps(1);
        if (c.kinematicFirst) {
            o.GetComponent<eng::Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
        } else {
            o.AddComponent<eng::Rigidbody2D>();
        }
        Steps(5);
        EXPECT_LT(o.transform().position().y, 0.0f);
        scene().DestroyImmediate(o);
    }
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformMovesTheBody) {
    auto& body = Free({0, 0});
    body.SetGravityScale(0.0f);
    body.SetVelocity({1, 0});
    Steps(5);
    body.transform().SetPosition(Vec2{-3, 2});
    Steps(1);
    EXPECT_NEAR(body.transform().position().x, -3.0f + 0.02f, 1e-4f);
    EXPECT_NEAR(body.transform().position().y, 2.0f, 1e-4f);
}

// Objects at the end of a level: detached from the turning target, made dynamic and pushed.
TEST_F(RigidbodyTest, AChildLeavesItsParentAndFliesFromWhereItWasDrawn) {
    auto& target = Object("target", {0, 5});
    auto& stuck = Object("stuck", {0, 5}, &target);
    stuck.transform().SetLocalPosition(Vec2{0, -1.5f});
    Box(stuck, {0.3f, 1.0f});
    auto& body = Body(stuck, RigidbodyType2D::Kinematic);
    Steps(1);
    target.transform().SetRotation(180.0f);
    stuck.transform().SetParent(static_cast<eng::Transform*>(nullptr));
    body.SetBodyType(RigidbodyType2D::Dynamic);
    const Vec2 centre{0, 5};
    const Vec2 out = stuck.transform().position().xy() - centre;
    body.AddForceAtPosition(out * (8.0f / out.Length()), centre, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().y, 8.0f, 1e-4f) << "it was on top, it flies up";
    Steps(1);
    EXPECT_GT(stuck.transform().position().y, 6.5f);
}

TEST_F(RigidbodyTest, AFreshCopyOfATemplateCanBePushedAtOnce) {
    auto& tmpl = scene().CreateTemplate("reward coin");
    Box(tmpl, {0.5f, 0.5f}, true);
    tmpl.AddComponent<eng::Rigidbody2D>().SetGravityScale(0.0f);
    auto& coin = scene().Instantiate(tmpl);
    auto& body = *coin.GetComponent<eng::Rigidbody2D>();
    body.AddForce({0, 30}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(body.velocity().y, 30.0f);
    Steps(1);
    EXPECT_NEAR(coin.transform().position().y, 0.6f, 1e-4f);
}

TEST_F(RigidbodyTest, NonDynamicBodiesDoNotMoveOnTheirOwn) {
    auto& body = Free({0, 0}, RigidbodyType2D::Kinematic);
    body.SetVelocity({5, 5});
    body.AddForce({5, 5}, ForceMode2D::Impulse);
    body.AddTorque(5, ForceMode2D::Impulse);
    Steps(5);
    EXPECT_EQ(body.transform().position(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(body.velocity(), Vec2(0, 0));
    EXPECT_EQ(body.angularVelocity(), 0.0f);
}

// Stuck knives are kinematic bodies that rest between the target's moves. A falling body still
// lands on one, and one raised by its transform carries what lies on it, as a static body would.
TEST_F(RigidbodyTest, ABodyLandsOnAndIsCarriedByARestingPlatformOfEitherKind) {
    for (const RigidbodyType2D kind : {RigidbodyType2D::Static, RigidbodyType2D::Kinematic}) {
        SCOPED_TRACE(kind == RigidbodyType2D::Static ? "static" : "kinematic");
        auto& platform = Object("platform", {0, 0});
        Box(platform, {6, 1});
        Body(platform, kind);
        auto& load = Free({0, 3});
        Steps(120);
        const float resting = load.transform().position().y;
        EXPECT_NEAR(resting, 0.5f + 1.0f, 0.02f) << "it lies on the platform's top";
        for (int i = 0; i < 50; ++i) {
            platform.transform().SetPosition(Vec2{0, 0.02f * static_cast<float>(i + 1)});
            Steps(1);
        }
        Steps(30);
        EXPECT_NEAR(load.transform().position().y, resting + 1.0f, 0.05f) << "lifted with it";
        scene().Destroy(platform);
        scene().Destroy(load.gameObject());
        Steps(1);
    }
}

}  // namespace
}  // namespace physicstest
