// What the physics module relies on in the Box2D it is built with (cmake/box2d: Debian's source
// of the installed libbox2d-dev). If an upgrade changes one of these, the wrapper in
// engine/physics must change with it; these tests say which assumption broke.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Seconds per step; the expected capped spin below is derived from it.
constexpr float kStep = 0.02f;

struct RayHit {
    b2Fixture* fixture = nullptr;
    // Share of the way from the ray's start to its end, 0 to 1.
    float fraction = 1.0f;
};

// Collects every fixture a ray reports, in any order, without clipping the ray.
class AllHits final : public b2RayCastCallback {
public:
    std::vector<RayHit> hits;
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        hits.push_back({fixture, fraction});
        // Returning 1 keeps the ray at full length. Returning the fraction would clip it there and
        // 0 would end the cast, and then a fixture missing from the list might merely lie behind a
        // nearer one.
        return 1.0f;
    }
    bool Reported(const b2Fixture* f) const {
        for (const RayHit& h : hits) {
            if (h.fixture == f) {
                return true;
            }
        }
        return false;
    }
};

// Counts the pairs of fixtures that begin to touch, not the steps for which they go on touching.
class CountingContacts final : public b2ContactListener {
public:
    int begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
};

class Box2DFacts : public ::testing::Test {
protected:
    b2World world{b2Vec2(0.0f, -9.81f)};

    // The world owns the body and frees it at the latest when the world itself goes, so tests need
    // not destroy what they create.
    b2Body* Body(b2BodyType type, b2Vec2 at, float angle = 0.0f) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        def.angle = angle;
        return world.CreateBody(&def);
    }
    // Takes half extents: 0.5 and 1.0 make a box of 1 x 2. CreateFixture clones the shape, so the
    // local one may go out of scope. With the default density of 0 the box adds no mass.
    static b2Fixture* Box(b2Body* body, float hw, float hh, bool sensor = false,
                          float density = 0.0f) {
        b2PolygonShape shape;
        shape.SetAsBox(hw, hh);
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = sensor;
        def.density = density;
        return body->CreateFixture(&def);
    }
    static b2Fixture* Circle(b2Body* body, float radius) {
        b2CircleShape shape;
        shape.m_radius = radius;
        return body->CreateFixture(&shape, 0.0f);
    }
    // The two points must differ, as Box2D asserts on a ray without length.
    AllHits Cast(b2Vec2 from, b2Vec2 to) {
        AllHits hits;
        world.RayCast(&hits, from, to);
        return hits;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            // 8 velocity and 3 position iterations per step.
            world.Step(kStep, 8, 3);
        }
    }
};

TEST_F(Box2DFacts, RayCastsReportSensorsSoTheCallbackMustFilterThem) {
    b2Fixture* sensor = Box(Body(b2_staticBody, {0, 5}), 0.5f, 0.5f, true);
    EXPECT_TRUE(Cast({0, 0}, {0, 10}).Reported(sensor));
}

TEST_F(Box2DFacts, RayStartingInsideOrOnTheEdgeOfAShapeDoesNotReportIt) {
    struct Case {
        const char* what;
        b2Vec2 from;
    };
    // A box of 1 x 2 and a circle of radius 1, both centred at the origin; each ray goes up.
    const Case cases[] = {
        {"centre of the box", {0.0f, 0.0f}},
        {"on the box's left edge", {-0.5f, 0.0f}},
        {"on the box's right edge", {0.5f, 0.0f}},
        {"on the box's bottom left corner", {-0.5f, -1.0f}},
    };
    for (const Case& c : cases) {
        b2Body* body = Body(b2_staticBody, {0, 0});
        b2Fixture* box = Box(body, 0.5f, 1.0f);
        EXPECT_FALSE(Cast(c.from, c.from + b2Vec2(0, 10)).Reported(box)) << c.what;
        // Removed so that each case casts against a single box at the origin.
        world.DestroyBody(body);
    }
    b2Fixture* circle = Circle(Body(b2_staticBody, {0, 0}), 1.0f);
    EXPECT_FALSE(Cast({0.0f, 0.0f}, {0.0f, 10.0f}).Reported(circle));
    // Off centre but still inside: 0.3² + 0.2² = 0.13, less than the radius squared, 1.
    EXPECT_FALSE(Cast({0.3f, -0.2f}, {0.3f, 10.0f}).Reported(circle));
    // The same shapes are met from outside.
    EXPECT_TRUE(Cast({0.0f, -3.0f}, {0.0f, 10.0f}).Reported(circle));
}

TEST_F(Box2DFacts, TestOverlapIsExactUpToThePolygonSkin) {
    b2PolygonShape a;
    a.SetAsBox(0.5f, 0.5f);
    b2PolygonShape b;
    b.SetAsBox(0.5f, 0.5f);
    b2CircleShape c;
    c.m_radius = 0.5f;
    const b2Transform origin(b2Vec2(0, 0), b2Rot(0));
    auto at = [](float x) { return b2Transform(b2Vec2(x, 0), b2Rot(0)); };
    // Two boxes of 1 touch at a distance of 1; each polygon carries a skin of 0.01.
    EXPECT_TRUE(b2TestOverlap(&a, 0, &b, 0, origin, at(0.99f)));
    // The skins widen the reach to 0.51 + 0.51 = 1.02, so 1.015 still overlaps although the plain
    // boxes are apart, and 1.03 does not.
    EXPECT_TRUE(b2TestOverlap(&a, 0, &b, 0, origin, at(1.015f)));
    EXPECT_FALSE(b2TestOverlap(&a, 0, &b, 0, origin, at(1.03f)));
    // Box and circle: the circle has no skin of its own.
    EXPECT_TRUE(b2TestOverlap(&a, 0, &c, 0, origin, at(1.005f)));
    // Here the reach is 0.51 + 0.5 = 1.01, which lies between 1.005 and 1.02.
    EXPECT_FALSE(b2TestOverlap(&a, 0, &c, 0, origin, at(1.02f)));
    // Turned boxes: a diamond reaches sqrt(0.5) along the axis.
    const b2Transform turned(b2Vec2(1.15f, 0), b2Rot(b2_pi / 4));
    // The reach is 0.5 + 0.707 + two skins of 0.01, about 1.227: the diamond overlaps at 1.15 and
    // is clear at 1.25.
    EXPECT_TRUE(b2TestOverlap(&a, 0, &b, 0, origin, turned));
    const b2Transform turnedFar(b2Vec2(1.25f, 0), b2Rot(b2_pi / 4));
    EXPECT_FALSE(b2TestOverlap(&a, 0, &b, 0, origin, turnedFar));
}

// Box2D makes a contact only if at least one of the two bodies is dynamic, so overlapping
// kinematic and static bodies tell the listener nothing, sensor or not.
TEST_F(Box2DFacts, NoContactsBetweenTwoNonDynamicBodies) {
    CountingContacts listener;
    world.SetContactListener(&listener);
    Box(Body(b2_kinematicBody, {0, 0}), 0.5f, 0.5f, true);
    Box(Body(b2_kinematicBody, {0.2f, 0}), 0.5f, 0.5f);
    Box(Body(b2_staticBody, {-0.2f, 0}), 0.5f, 0.5f);
    Steps(3);
    EXPECT_EQ(listener.begins, 0);
    // The counter-check: a dynamic box over the same three must be reported, which shows that the
    // listener was attached and the zero above means something.
    Box(Body(b2_dynamicBody, {0, 0.1f}), 0.5f, 0.5f);
    Steps(1);
    EXPECT_GT(listener.begins, 0);
}

// Without density the inverse mass is 0. Impulses and gravity are both scaled by it, so neither
// changes the velocity.
TEST_F(Box2DFacts, ADynamicBodyWithoutDensityHasNoMassAndDoesNotMove) {
    b2Body* body = Body(b2_dynamicBody, {0, 0});
    Box(body, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(body->GetMass(), 0.0f);
    body->ApplyLinearImpulse(b2Vec2(0, 5), body->GetWorldCenter(), true);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, 0.0f);
    Steps(10);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 0.0f) << "not even gravity moves it";
}

TEST_F(Box2DFacts, MassDataIsIgnoredOnNonDynamicBodiesAndUndoneByLaterChanges) {
    // Mass 1, centre at the body's origin, inertia 0.25. The box below has no density, so whenever
    // Box2D recomputes the mass from the fixtures the inertia falls to 0, which makes a reset easy
    // to see.
    const b2MassData mine{1.0f, b2Vec2(0, 0), 0.25f};
    auto freshBody = [&](b2BodyType type) {
        b2Body* body = Body(type, {0, 0});
        Box(body, 0.5f, 1.0f);
        body->SetMassData(&mine);
        return body;
    };
    b2Body* body = freshBody(b2_staticBody);
    // Turning dynamic computes the mass from the fixtures, so mass data has to be set after the
    // type, not before.
    body->SetType(b2_dynamicBody);
    EXPECT_FLOAT_EQ(body->GetInertia(), 0.0f) << "set on a static body: ignored";
    freshBody(b2_kinematicBody)->SetType(b2_dynamicBody);

    body = freshBody(b2_dynamicBody);
    EXPECT_FLOAT_EQ(body->GetInertia(), 0.25f);
    body->SetType(b2_kinematicBody);
    body->SetType(b2_dynamicBody);
    EXPECT_FLOAT_EQ(body->GetInertia(), 0.0f) << "SetType resets the mass";

    body = freshBody(b2_dynamicBody);
    // The flag ends as it began, yet the mass set by hand is lost on the way.
    body->SetFixedRotation(true);
    body->SetFixedRotation(false);
    EXPECT_FLOAT_EQ(body->GetInertia(), 0.0f) << "SetFixedRotation resets the mass";

    body = freshBody(b2_dynamicBody);
    Box(body, 0.1f, 0.1f, false, 0.0f);
    EXPECT_FLOAT_EQ(body->GetInertia(), 0.25f) << "a fixture without density keeps it";
    // The reset counts the densities alone: 0.2 x 0.2 x 1 gives a mass of 0.04 in place of 1.
    Box(body, 0.1f, 0.1f, false, 1.0f);
    EXPECT_NE(body->GetMass(), 1.0f) << "a fixture with density resets it";

    body = freshBody(b2_dynamicBody);
    // This is the body's sole fixture, so nothing is left to give it mass.
    body->DestroyFixture(body->GetFixtureList());
    EXPECT_FLOAT_EQ(body->GetMass(), 0.0f) << "destroying a fixture resets it";

    body = freshBody(b2_dynamicBody);
    body->SetEnabled(false);
    body->SetEnabled(true);
    body->SetTransform(b2Vec2(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(body->GetInertia(), 0.25f) << "disabling, enabling and moving keep it";
}

TEST_F(Box2DFacts, RotationIsCappedAtAQuarterTurnPerStep) {
    b2Body* body = Body(b2_dynamicBody, {0, 0});
    body->SetGravityScale(0.0f);
    Box(body, 0.5f, 0.5f, false, 1.0f);
    // 200 rad/s over 0.02 s would turn the body by 4 rad, beyond the cap of about 1.571. Box2D
    // scales the velocity itself down, to 1.571 / 0.02, about 78.5 rad/s.
    body->SetAngularVelocity(200.0f);
    Steps(1);
    EXPECT_NEAR(body->GetAngle(), 0.5f * b2_pi, 1e-4f);
    EXPECT_NEAR(body->GetAngularVelocity(), 0.5f * b2_pi / kStep, 1e-2f)
        << "the capped velocity is kept, not only the integrated angle";
}

TEST_F(Box2DFacts, MovingAStaticBodyDoesNotWakeASleepingDynamicBody) {
    b2Body* ground = Body(b2_staticBody, {0, 0});
    Box(ground, 5.0f, 0.5f);
    // Placed exactly at rest: the ground's top and the crate's bottom are both at 0.5.
    b2Body* crate = Body(b2_dynamicBody, {0, 1.0f});
    Box(crate, 0.5f, 0.5f, false, 1.0f);
    Steps(200);
    // The crate must really be asleep, or the checks after the move would say nothing about
    // waking.
    ASSERT_FALSE(crate->IsAwake());
    // A step passes over contacts in which neither body is awake and non-static, so the crate
    // never learns that its support has gone. Code that moves a static body has to wake what rests
    // on it.
    ground->SetTransform(b2Vec2(0, -3), 0.0f);
    Steps(10);
    EXPECT_FALSE(crate->IsAwake());
    EXPECT_GT(crate->GetPosition().y, 0.9f) << "left hanging in the air";
}

TEST_F(Box2DFacts, RaysMeetEdgesAndChainsFromBothSides) {
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-1, 2), b2Vec2(1, 2));
    b2Fixture* edgeFixture = Body(b2_staticBody, {0, 0})->CreateFixture(&edge, 0.0f);
    const b2Vec2 points[] = {{-1, 6}, {1, 6}, {2, 7}};
    b2ChainShape chain;
    // The last two points are ghost vertices: they guide collisions at the chain's ends and are
    // not part of its outline. The rays at x = 0 cross the first segment, at y = 6.
    chain.CreateChain(points, 3, b2Vec2(-2, 5), b2Vec2(3, 8));
    b2Fixture* chainFixture = Body(b2_staticBody, {0, 0})->CreateFixture(&chain, 0.0f);
    EXPECT_TRUE(Cast({0, 0}, {0, 3}).Reported(edgeFixture));
    EXPECT_TRUE(Cast({0, 3}, {0, 0}).Reported(edgeFixture));
    EXPECT_TRUE(Cast({0, 5}, {0, 7}).Reported(chainFixture));
    EXPECT_TRUE(Cast({0, 7}, {0, 5}).Reported(chainFixture));
}

TEST_F(Box2DFacts, StepsReadNoClockForTheProfile) {
    // The game never reads the world's profile; the Box2D it is built with keeps no time for it,
    // where Debian's library reads the wall clock several times per island per step.
    Box(Body(b2_staticBody, {0, 0}), 10.0f, 0.5f);
    // Crates of 0.4 start 0.5 apart in height, so they begin clear of each other, then fall and
    // pile up. That puts contacts and islands to solve into the measured steps.
    for (int i = 0; i < 20; ++i) {
        Box(Body(b2_dynamicBody,
                 {0.3f * static_cast<float>(i) - 3.0f, 1.0f + 0.5f * static_cast<float>(i)}),
            0.2f, 0.2f, false, 1.0f);
    }
    for (int i = 0; i < 200; ++i) {
        world.Step(kStep, 8, 3);
        const b2Profile& p = world.GetProfile();
        const float kept[] = {p.step,          p.collide,       p.solve,      p.solveInit,
                              p.solveVelocity, p.solvePosition, p.broadphase, p.solveTOI};
        for (float ms : kept) {
            // ASSERT stops at the first nonzero entry; otherwise a library that keeps times could
            // report up to 1600 failures.
            ASSERT_EQ(ms, 0.0f) << "step " << i;
        }
    }
}

}  // namespace
