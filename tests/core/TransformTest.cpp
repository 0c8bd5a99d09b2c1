// World and local poses, re-parenting and reported angles.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "tests/core/CoreFixture.h"

namespace coretest {
namespace {

// Checks how local values and the chain of parents combine into world positions, angles,
// directions and activity. The early tests set up small trees and compare poses with hand-worked
// numbers, within a tolerance where rounding may enter. The middle ones follow sibling order and
// the active state while objects move between parents. The last one compares a chain changed after
// it was read with a newly built chain, bit for bit, so there rounding must agree too.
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
    // Scale applies before the parent's position: (0, -1) doubled is (0, -2), and adding (0, 2)
    // gives the origin.
    ExpectNear(knife.position(), {0, 0, 0});
    target.SetRotation(90.0f);
    // The quarter turn is counterclockwise: the scaled offset (0, -2) becomes (2, 0), and adding
    // (0, 2) gives (2, 2).
    ExpectNear(knife.position(), {2, 2, 0});
    EXPECT_FLOAT_EQ(knife.rotation(), 90.0f);
    ExpectNear(target.InverseTransformPoint(knife.position()), {0, -1, 0});
    // A direction takes the turn but not the scale, so it keeps length 1 under a parent scaled by
    // 2.
    ExpectNear(knife.up(), {-1, 0, 0});
}

TEST_F(CoreTest, AnglesAreReportedInZeroTo360) {
    struct Case {
        float set;
        float reported;
    };
    // Whole turns drop out: -90 + 360 = 270 and 725 - 720 = 5. The tiny negative angle is the edge
    // case: adding 360 to -1e-7 in float rounds to exactly 360, which lies outside the range and
    // has to come back as 0.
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
    // 300 + 100 = 400, so the sum of parent and child angles is wrapped as well.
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
    // The local angle makes up for the parent's turn: 10 - 45 = -35, reported as 325.
    EXPECT_NEAR(knife.localRotation(), 325.0f, 1e-4f);
    target.Rotate(90.0f);  // the stuck knife turns with the target
    EXPECT_NEAR(knife.rotation(), 100.0f, 1e-4f);

    // SetParent also takes a GameObject pointer, so a bare nullptr would fit both overloads; the
    // cast picks one.
    knife.SetParent(static_cast<eng::Transform*>(nullptr));  // detach: pose kept
    EXPECT_NEAR(knife.rotation(), 100.0f, 1e-4f);
    EXPECT_EQ(target.childCount(), 0u);

    // Without a parent these are also the world values. Passing false below keeps the numbers and
    // lets the world pose change instead.
    const eng::Vec3 local = knife.localPosition();
    knife.SetParent(&target, false);
    ExpectNear(knife.localPosition(), local);
}

TEST_F(CoreTest, HalfTurnAboutXMirrorsTheUpDirection) {
    eng::Transform& particle = scene.CreateObject("Particle").transform();
    particle.SetLocalEulerAngles({180, 0, 0});
    ExpectNear(particle.up(), {0, -1, 0});
    ExpectNear(particle.right(), {1, 0, 0});
    // The same orientation can also be written as (0, 180, 180), so this pins down the form in
    // which the angles are reported, not just the pose.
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
    // Moving c to the front shifts the others back by one, from a, b, c to c, a, b, which leaves b
    // at index 2.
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
    // Joining a hidden parent disables the component and leaving it enables it again; Awake is not
    // repeated.
    o.transform().SetParent(&hidden.transform());
    o.transform().SetParent(static_cast<eng::Transform*>(nullptr));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"O.Awake", "O.OnEnable", "O.OnDisable", "O.OnEnable"}));
}

// Activity in the hierarchy follows every ancestor's own flag through moves in the tree: a
// child moved under a hidden parent, out again, a hidden grandparent shown, a copy of a hidden
// template's subtree.
TEST_F(CoreTest, ActivityInTheHierarchyFollowsEveryAncestorThroughMoves) {
    eng::GameObject& grand = scene.CreateObject("Grand");
    eng::GameObject& parent = scene.CreateObject("Parent", &grand);
    eng::GameObject& child = scene.CreateObject("Child", &parent);
    eng::GameObject& other = scene.CreateObject("Other");
    struct Step {
        const char* name;
        void (*act)(eng::GameObject& grand, eng::GameObject& parent, eng::GameObject& child,
                    eng::GameObject& other);
        // The expected activeInHierarchy of each object once act has run.
        bool grand, parent, child, other;
    };
    // The steps build on one another: each starts from the tree and flags the previous one left,
    // so reordering or removing one changes what the later ones expect. For example, the child
    // comes back inactive under parent because grand is still hidden from the first step.
    const Step steps[] = {
        {"grand hidden", [](auto& g, auto&, auto&, auto&) { g.SetActive(false); }, false, false,
         false, true},
        {"child moved to other",
         [](auto&, auto&, auto& c, auto& o) { c.transform().SetParent(&o); }, false, false, true,
         true},
        {"other hidden", [](auto&, auto&, auto&, auto& o) { o.SetActive(false); }, false, false,
         false, false},
        {"child back under parent",
         [](auto&, auto& p, auto& c, auto&) { c.transform().SetParent(&p); }, false, false, false,
         false},
        {"grand shown", [](auto& g, auto&, auto&, auto&) { g.SetActive(true); }, true, true, true,
         false},
        {"parent made a root and its sibling place moved",
         [](auto&, auto& p, auto& c, auto&) {
             p.transform().SetParent(static_cast<eng::Transform*>(nullptr));
             // The child is the parent's only child here, so its place stays the same and its
             // activity must too.
             c.transform().SetAsFirstSibling();
         },
         true, true, true, false},
        {"parent moved under hidden other",
         [](auto&, auto& p, auto&, auto& o) { p.transform().SetParent(&o); }, true, false, false,
         false},
    };
    for (const Step& s : steps) {
        s.act(grand, parent, child, other);
        EXPECT_EQ(grand.activeInHierarchy(), s.grand) << s.name;
        EXPECT_EQ(parent.activeInHierarchy(), s.parent) << s.name;
        EXPECT_EQ(child.activeInHierarchy(), s.child) << s.name;
        EXPECT_EQ(other.activeInHierarchy(), s.other) << s.name;
    }
    eng::GameObject& templ = scene.CreateTemplate("Templ", false);
    scene.CreateObject("Inner", &templ);
    eng::GameObject& copy = scene.Instantiate(templ);
    EXPECT_FALSE(copy.activeInHierarchy());
    // Inner's own flag was never switched off; it is inactive only through the copy's root, so
    // showing the root is enough to show it.
    EXPECT_FALSE(copy.transform().GetChild(0).gameObject().activeInHierarchy());
    copy.SetActive(true);
    EXPECT_TRUE(copy.transform().GetChild(0).gameObject().activeInHierarchy());
}

// Bit for bit what a transform that never answered before reports for the same local values.
using Bits = std::array<std::uint32_t, 3>;
// Plain float comparison treats 0.0 and -0.0 as equal, and a tolerance would hide a differently
// rounded result; comparing the bit patterns catches both.
void ExpectSameBits(eng::Vec3 actual, eng::Vec3 expected, const char* what) {
    EXPECT_EQ(std::bit_cast<Bits>(actual), std::bit_cast<Bits>(expected)) << what;
}

// A three-deep chain (a target, a knife stuck in it, the knife's tip) answers every world
// question once, has one local value or parent changed, and must then answer exactly as a fresh
// chain built with the changed values does: a remembered matrix or world position never serves
// a pose that is gone.
TEST_F(CoreTest, WorldPoseAfterALocalChangeIsThatOfAFreshChain) {
    // Local values of one level, in the order the initializers of start and now rely on.
    struct Pose {
        eng::Vec3 position, euler, scale;
    };
    struct Case {
        const char* name;
        int level;  // 0 the root, 1 the middle, 2 the leaf
        void (*change)(eng::Transform&);
    };
    const Case cases[] = {
        {"root turns", 0, [](eng::Transform& t) { t.Rotate(33.0f); }},
        {"root scales", 0,
         [](eng::Transform& t) {
             t.SetLocalScale({2.0f, 0.5f, 1.0f});
         }},
        {"root tips over x", 0,
         [](eng::Transform& t) {
             t.SetLocalEulerAngles({180, 0, 10});
         }},
        {"middle turns", 1, [](eng::Transform& t) { t.SetLocalRotation(-75.0f); }},
        {"middle world angle", 1, [](eng::Transform& t) { t.SetRotation(12.5f); }},
        {"leaf scales", 2,
         [](eng::Transform& t) {
             t.SetLocalScale({-1.0f, 3.0f, 1.0f});
         }},
        {"zero turns to minus zero", 0,
         [](eng::Transform& t) {
             t.SetLocalEulerAngles({0.0f, 0.0f, -0.0f});
         }},
        {"root moves", 0,
         [](eng::Transform& t) {
             t.SetLocalPosition(eng::Vec3{5, -3, 0});
         }},
        {"middle placed in the world", 1,
         [](eng::Transform& t) {
             t.SetPosition(eng::Vec3{-2, 7, 0});
         }},
        {"middle moves under a new unturned root", 1,
         [](eng::Transform& t) {
             // Passing false keeps the middle's local values, so its world pose and the leaf's
             // must change with the new root. The chain stays three deep, which the walk up from
             // the leaf below depends on.
             t.SetParent(&t.gameObject().scene().CreateObject("Other"), false);
         }},
    };
    // Root, middle and leaf, all turned and with scales at both ends, so a change at one level
    // shows in the leaf's world answers.
    const Pose start[3] = {{{1, 2, 0}, {0, 0, 20}, {1.5f, 1.5f, 1}},
                           {{0, -1, 0}, {0, 0, 40}, {1, 1, 1}},
                           {{0.25f, 0.5f, 0}, {0, 0, 5}, {1, 2, 1}}};
    // Creates the chain from the root down, since each level needs its parent to exist, and
    // returns the leaf, from which the others are reached through parent().
    const auto build = [this](const Pose(&poses)[3]) {
        eng::Transform* chain[3] = {};
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* parent = i > 0 ? &chain[i - 1]->gameObject() : nullptr;
            chain[i] = &scene.CreateObject("T", parent).transform();
            chain[i]->SetLocalPosition(poses[i].position);
            chain[i]->SetLocalEulerAngles(poses[i].euler);
            chain[i]->SetLocalScale(poses[i].scale);
        }
        return chain[2];
    };
    // Returns the answers in a fixed order, so two chains can be compared index by index.
    const auto askEverything = [](const eng::Transform& t) {
        return std::array<eng::Vec3, 6>{t.position(),
                                        t.eulerAngles(),
                                        t.lossyScale(),
                                        t.up(),
                                        t.TransformVector({1, 1, 0}),
                                        t.InverseTransformPoint({3, 4, 0})};
    };
    for (const Case& c : cases) {
        eng::Transform* leaf = build(start);
        // The result is dropped on purpose. Asking before the change gives the chain the chance to
        // remember world values; without this call a stale one could never show up.
        askEverything(*leaf);
        eng::Transform* changed = leaf;
        // Climbs from the leaf to the level to change: two steps for level 0, none for level 2.
        for (int up = 2; up > c.level; --up) {
            changed = changed->parent();
        }
        c.change(*changed);
        const std::array<eng::Vec3, 6> answers = askEverything(*leaf);
        Pose now[3];
        const eng::Transform* t = leaf;
        // Follows the current parents, so after a move it reads the new root, not the old one. On
        // the last pass t becomes the root's null parent, but the loop ends before using it.
        for (int i = 2; i >= 0; --i, t = t->parent()) {
            now[i] = {t->localPosition(), t->localEulerAngles(), t->localScale()};
        }
        // The fresh chain is built from local values read back, not from the numbers in the case.
        // World setters such as SetPosition work out a local value that may be rounded, and only
        // the very same local values can give identical bits.
        const std::array<eng::Vec3, 6> fresh = askEverything(*build(now));
        for (std::size_t i = 0; i < answers.size(); ++i) {
            ExpectSameBits(answers[i], fresh[i], c.name);
        }
    }
}

}  // namespace
}  // namespace coretest
