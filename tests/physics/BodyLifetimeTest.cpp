// Bodies come and go with their objects: templates have none, inactive objects have theirs
// switched off, destroyed objects lose them, copies get their own.

#include <memory>

#include "tests/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using eng::RigidbodyType2D;
using eng::Vec2;

constexpr Vec2 kUp{0.0f, 1.0f};

class BodyLifetimeTest : public PhysicsTest {};

// The parent is switched off while the knife's own flag stays untouched, so the body has to follow
// activity through the whole hierarchy. The first ray is an ASSERT because an empty answer later
// would prove nothing if the box had not been met at all.
TEST_F(BodyLifetimeTest, ObjectsInactiveInTheHierarchyAreNotMet) {
    auto& target = Object("target", {0, 5});
    auto& stuck = Object("stuck", {0, 3.5f}, &target);
    Box(stuck, {0.3f, 1.0f});
    Body(stuck, RigidbodyType2D::Kinematic);
    ASSERT_EQ(FirstMet({0, 0}, kUp), "stuck");
    target.SetActive(false);
    EXPECT_EQ(FirstMet({0, 0}, kUp), "");
    target.SetActive(true);
    EXPECT_EQ(FirstMet({0, 0}, kUp), "stuck");
}

// Also once it has fallen a step with its collider switched off, as a failed knife does: then
// only the object's own activity tells the body to stop.
TEST_F(BodyLifetimeTest, AnInactiveDynamicBodyNeitherFallsNorWritesBack) {
    // One run hides the crate before it has ever moved; the other hides it after one step, when it
    // already has a falling speed that could carry it on.
    struct Case {
        const char* name;
        bool colliderOn;
        int stepsFirst;
    };
    for (const Case c :
         {Case{"hidden at once", true, 0}, Case{"hidden after a step, collider off", false, 1}}) {
        SCOPED_TRACE(c.name);
        auto& crate = Object("crate", {0, 0});
        Box(crate, {1, 1}).SetEnabled(c.colliderOn);
        Body(crate, RigidbodyType2D::Dynamic);
        Steps(c.stepsFirst);
        // Read after the first steps, since in the second case the crate has already fallen a
        // little by now.
        const float hiddenAt = crate.transform().position().y;
        crate.SetActive(false);
        Steps(10);
        // Compared exactly, not with a tolerance: while hidden, nothing may write to the
        // transform.
        EXPECT_EQ(crate.transform().position().y, hiddenAt);
        crate.SetActive(true);
        Steps(10);
        // Falling again shows that the body was paused, not lost.
        EXPECT_LT(crate.transform().position().y, hiddenAt);
        // Gone at once, so that the next case has no second crate at the same place.
        scene().DestroyImmediate(crate);
    }
}

// The wall has a collider but no Rigidbody2D and still counts as a body, hence two.
TEST_F(BodyLifetimeTest, DestroyedObjectsLoseTheirBodies) {
    auto& wall = Object("wall", {0, 3});
    Box(wall, {2, 1});
    auto& crate = Object("crate", {0, 6});
    Box(crate, {1, 1});
    Body(crate, RigidbodyType2D::Dynamic);
    EXPECT_EQ(physics.bodyCount(), 2u);
    // Destroy just marks the wall. Its lower edge at 2.5 would stop the ray before the crate's at
    // 5.5, so meeting the crate shows that marked objects are skipped before their body is
    // removed.
    scene().Destroy(wall);
    EXPECT_EQ(FirstMet({0, 0}, kUp), "crate") << "marked for destruction: treated as gone";
    // The pending destruction is carried out in the frame; DestroyImmediate below needs none.
    engine.Frame();
    EXPECT_EQ(physics.bodyCount(), 1u);
    scene().DestroyImmediate(crate);
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(FirstMet({0, 0}, kUp), "");
}

TEST_F(BodyLifetimeTest, TemplatesHaveNoBodyAndCopiesGetTheirOwnWithTheTemplatesValues) {
    auto& knife = scene().CreateTemplate("knife");
    knife.SetTag("Finish");
    auto& box = Box(knife, {0.3f, 1.2f});
    box.SetOffset({0, 0.1f});
    auto& body = knife.AddComponent<eng::Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    body.SetMass(3.0f);
    body.SetGravityScale(2.0f);
    knife.transform().SetPosition(Vec2{0, 3});
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(FirstMet({0, 0}, kUp), "");

    // The match flow reads the template's collider height and changes fields on it.
    box.SetSize({0.3f, 1.0f});
    // Without a position the copy stands where the template does, at (0, 3); the second is placed
    // at x = 4, so that each can be met by its own ray.
    auto& first = scene().Instantiate(knife);
    auto& second = scene().Instantiate(knife, eng::Vec3(4, 3, 0), 0.0f);
    EXPECT_EQ(physics.bodyCount(), 2u);
    EXPECT_EQ(FirstMet({0, 0}, kUp), "knife");
    EXPECT_EQ(FirstMet({4, 0}, kUp), "knife");
    const auto* copy = first.GetComponent<eng::BoxCollider2D>();
    EXPECT_EQ(copy->size(), Vec2(0.3f, 1.0f));
    EXPECT_EQ(copy->offset(), Vec2(0, 0.1f));
    const auto* copyBody = second.GetComponent<eng::Rigidbody2D>();
    EXPECT_EQ(copyBody->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(copyBody->mass(), 3.0f);
    EXPECT_EQ(copyBody->gravityScale(), 2.0f);

    // Centre 3 plus offset 0.1 gives 3.1, less half of the new height 1.0 gives 2.6. The
    // template's first height of 1.2 would give 2.5, so this also shows that the shape was built
    // from the changed size.
    EXPECT_NEAR(physics.Raycast({0, 0}, kUp, 10).point.y, 3.1f - 0.5f, 1e-4f);
    scene().DestroyImmediate(first);
    EXPECT_EQ(FirstMet({4, 0}, kUp), "knife") << "the other copy keeps its own body";
}

// This engine has no PhysicsWorld; the fixture's world belongs to another engine. The impulse
// still changes the velocity held by the component, but with nothing to step it the crate stays at
// y = 0.
TEST_F(BodyLifetimeTest, ComponentsWithoutAWorldKeepTheirFields) {
    eng::Engine bare;
    auto& o = bare.scene().CreateObject("crate");
    Box(o, {1, 1});
    auto& body = o.AddComponent<eng::Rigidbody2D>();
    body.AddForce({0, 2}, eng::ForceMode2D::Impulse);
    EXPECT_EQ(body.velocity(), Vec2(0, 2));
    bare.RunFrames(3);
    EXPECT_EQ(o.transform().position().y, 0.0f);
}

TEST_F(BodyLifetimeTest, AWorldDestroyedBeforeItsComponentsLeavesThemSafe) {
    auto own = std::make_unique<eng::Engine>();
    auto world = std::make_unique<eng::PhysicsWorld>(*own);
    auto& o = own->scene().CreateObject("crate");
    auto& box = o.AddComponent<eng::BoxCollider2D>();
    auto& body = o.AddComponent<eng::Rigidbody2D>();
    // The world goes first while its engine and components live on, so they must not keep using
    // bodies that went with it. The setters and frames below would touch such leftovers.
    world.reset();
    EXPECT_EQ(eng::PhysicsWorld::Of(*own), nullptr);
    box.SetSize({2, 2});
    body.AddForce({1, 0}, eng::ForceMode2D::Impulse);
    own->RunFrames(2);
    own.reset();  // the components are destroyed after their world: nothing to detach from
}

}  // namespace
}  // namespace physicstest
