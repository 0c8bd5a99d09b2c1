// World and local poses, re-parenting and reported angles.

#include <gtest/gtest.h>

#include "tests/core/CoreFixture.h"

namespace coretest {
namespace {

void ExpectNear(eng::Vec3 actual, eng::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CoreTest, ChildFollowsParentTurnAndScale) {
    eng::Transform& target = scene.CreateObject("Target").transform();
    eng::Transform& knife = scene.CreateObject("Knife", &target.gameObject()).transform();
    target.SetPosition(eng::Vec3{0, 2, 0});
    target.SetLocalScale({2, 2, 1});
    knife.SetLocalPosition(eng::Vec3{0, -1, 0});
    ExpectNear(knife.position(), {0, 0, 0});
    target.SetRotation(90.0f);
    ExpectNear(knife.position(), {2, 2, 0});
    EXPECT_FLOAT_EQ(knife.rotation(), 90.0f);
    ExpectNear(target.InverseTransformPoint(knife.position()), {0, -1, 0});
    ExpectNear(knife.up(), {-1, 0, 0});
}

TEST_F(CoreTest, AnglesAreReportedInZeroTo360) {
    struct Case {
        float set;
        float reported;
    };
    const Case cases[] = {{-90, 270}, {360, 0}, {725, 5}, {-1e-7f, 0}, {359.5f, 359.5f}};
    eng::Transform& t = scene.CreateObject("T").transform();
    for (const Case& c : cases) {
        t.SetRotation(c.set);
        EXPECT_FLOAT_EQ(t.rotation(), c.reported) << c.set;
        t.SetLocalRotation(c.set);
        EXPECT_FLOAT_EQ(t.localRotation(), c.reported) << c.set;
    }
    eng::Transform& parent = scene.CreateObject("P").transform();
    t.SetParent(&parent);
    parent.SetRotation(300);
    t.SetLocalRotation(100);
    EXPECT_FLOAT_EQ(t.rotation(), 40.0f);
}

TEST_F(CoreTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    eng::Transform& target = scene.CreateObject("Target").transform();
    target.SetPosition(eng::Vec3{0, 3, 0});
    target.SetRotation(45.0f);
    eng::Transform& knife = scene.CreateObject("Knife").transform();
    knife.SetPosition(eng::Vec3{0, 1.5f, 0});
    knife.SetRotation(10.0f);

    knife.SetParent(&target);
    ExpectNear(knife.position(), {0, 1.5f, 0});
    EXPECT_NEAR(knife.rotation(), 10.0f, 1e-4f);
    EXPECT_NEAR(knife.localRotation(), 325.0f, 1e-4f);
    target.Rotate(90.0f);  // the stuck knife turns with the target
    EXPECT_NEAR(knife.rotation(), 100.0f, 1e-4f);

    knife.SetParent(static_cast<eng::Transform*>(nullptr));  // detach: pose kept
    EXPECT_NEAR(knife.rotation(), 100.0f, 1e-4f);
    EXPECT_EQ(target.childCount(), 0u);

    const eng::Vec3 local = knife.localPosition();
    knife.SetParent(&target, false);
    ExpectNear(knife.localPosition(), local);
}

TEST_F(CoreTest, HalfTurnAboutXMirrorsTheUpDirection) {
    eng::Transform& particle = scene.CreateObject("Particle").transform();
    particle.SetLocalEulerAngles({180, 0, 0});
    ExpectNear(particle.up(), {0, -1, 0});
    ExpectNear(particle.right(), {1, 0, 0});
    ExpectNear(particle.localEulerAngles(), {180, 0, 0});
    ExpectNear(particle.eulerAngles(), {180, 0, 0});
    eng::Transform& child = scene.CreateObject("Child", &particle.gameObject()).transform();
    child.SetLocalPosition(eng::Vec3{0, 1, 0});
    ExpectNear(child.position(), {0, -1, 0});
}

TEST_F(CoreTest, ChildrenKeepTheirOrderAndSiblingIndexMoves) {
    eng::GameObject& row = scene.CreateObject("Row");
    for (const char* name : {"a", "b", "c"}) {
        scene.CreateObject(name, &row);
    }
    row.transform().GetChild(2).SetSiblingIndex(0);
    std::string order;
    for (const eng::Transform* c : row.transform().children()) {
        order += c->gameObject().name();
    }
    EXPECT_EQ(order, "cab");
    EXPECT_EQ(row.transform().Find("b")->GetSiblingIndex(), 2u);
}

TEST_F(CoreTest, ReparentingUnderAnInactiveParentDisables) {
    eng::GameObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    eng::GameObject& o = scene.CreateObject("O");
    o.AddComponent<Recorder>(&journal, "O");
    o.transform().SetParent(&hidden.transform());
    o.transform().SetParent(static_cast<eng::Transform*>(nullptr));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"O.Awake", "O.OnEnable", "O.OnDisable", "O.OnEnable"}));
}

}  // namespace
}  // namespace coretest
