// Templates: held outside the scene, readable and writable, copied with remapped references.

#include <gtest/gtest.h>

#include "engine/core/CloneMap.h"
#include "tests/core/CoreFixture.h"

namespace coretest {
namespace {

// Builds one small template tree per test and checks what happens to it and to its copies. SetUp
// makes a coin with two pieces and a shine as children, plus a target outside the tree. The tests
// then run frames, change the template's fields or call Instantiate, and compare the copy with the
// original. The awakes and updates counters show which of the two the engine has run, and
// RemapRefs decides where the copy's references lead.
class Piece : public eng::Cloneable<Piece> {
public:
    float weight = 1.0f;
};

// A coin-like component: a value, its pieces on children, and a reference out of the tree.
class Coin : public eng::Cloneable<Coin> {
public:
    int value = 1;
    std::vector<eng::Ref<Piece>> pieces;
    eng::Ref<eng::GameObject> shine;   // a child object
    eng::Ref<eng::GameObject> target;  // lies outside the tree
    int updates = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
    void Update() override { ++updates; }
    // A reference into the copied tree is turned to its counterpart in the copy, while one leading
    // outside, like target, keeps its object. A new Ref field needs its own line here.
    void RemapRefs(const eng::CloneMap& map) override {
        map.Remap(pieces);
        map.Remap(shine);
        map.Remap(target);
    }
};

class TemplateTest : public CoreTest {
protected:
    void SetUp() override {
        outside = &scene.CreateObject("Target");
        tmpl = &scene.CreateTemplate("Coin");
        coin = &tmpl->AddComponent<Coin>();
        for (const char* name : {"Left", "Right"}) {
            eng::GameObject& piece = scene.CreateObject(name, tmpl);
            // Local x of 1 gives the pieces a place that depends on the root: a copy at (2, 3, 0)
            // has them at (3, 3, 0).
            piece.transform().SetLocalPosition(eng::Vec3{1, 0, 0});
            coin->pieces.emplace_back(piece.AddComponent<Piece>());
        }
        coin->shine = scene.CreateObject("Shine", tmpl);
        coin->target = *outside;
    }
    eng::GameObject* outside = nullptr;
    eng::GameObject* tmpl = nullptr;
    Coin* coin = nullptr;
};

TEST_F(TemplateTest, TemplateIsDormantButItsFieldsStayWritable) {
    engine.RunFrames(3);
    EXPECT_EQ(coin->awakes, 0);
    EXPECT_EQ(coin->updates, 0);
    EXPECT_FALSE(tmpl->activeInHierarchy());
    // A search of the scene passes the template over, while asking the template object itself
    // still finds the component.
    EXPECT_EQ(scene.FindObjectOfType<Coin>(), nullptr);
    EXPECT_EQ(tmpl->GetComponent<Coin>(), coin);
    coin->value = 7;
    EXPECT_EQ(tmpl->GetComponent<Coin>()->value, 7);
}

TEST_F(TemplateTest, CopyCarriesChangedValuesAndPointsIntoItsOwnTree) {
    // Values other than the defaults of 1, so a freshly constructed Coin or Piece could not pass
    // for a copy.
    coin->value = 5;
    coin->pieces[1]->weight = 3.0f;
    tmpl->transform().SetPosition(eng::Vec3{2, 3, 0});
    eng::GameObject& copy = scene.Instantiate(*tmpl);
    auto* c = copy.GetComponent<Coin>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, coin);
    EXPECT_EQ(c->value, 5);
    // No frame has run yet, so Awake must have been called inside Instantiate.
    EXPECT_EQ(c->awakes, 1);
    EXPECT_TRUE(copy.activeInHierarchy());
    ASSERT_EQ(c->pieces.size(), 2u);
    EXPECT_EQ(&c->pieces[0]->gameObject().transform().parent()->gameObject(), &copy);
    EXPECT_EQ(c->pieces[1]->weight, 3.0f);
    EXPECT_EQ(&c->shine->transform().parent()->gameObject(), &copy);
    EXPECT_EQ(c->target.get(), outside);
    EXPECT_EQ(copy.transform().position(), (eng::Vec3{2, 3, 0}));
    EXPECT_EQ(c->pieces[0]->transform().position(), (eng::Vec3{3, 3, 0}));
    // The copy lives in the scene; the template is untouched.
    engine.Frame();
    EXPECT_EQ(c->updates, 1);
    EXPECT_EQ(coin->updates, 0);
    EXPECT_EQ(scene.FindObjectOfType<Coin>(), c);
    EXPECT_EQ(coin->pieces[0]->gameObject().transform().parent()->gameObject().name(), "Coin");
}

TEST_F(TemplateTest, CopyOfAnInactiveTemplateIsInactiveUntilShown) {
    // The copy takes over this flag, which puts off its Awake until SetActive(true).
    tmpl->SetActive(false);
    eng::GameObject& copy = scene.Instantiate(*tmpl, eng::Vec3{0, -6, 0}, 90.0f);
    auto* c = copy.GetComponent<Coin>();
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(c->awakes, 0);
    EXPECT_FLOAT_EQ(copy.transform().rotation(), 90.0f);
    copy.SetActive(true);
    EXPECT_EQ(c->awakes, 1);
}

TEST_F(TemplateTest, CopyUnderAParentKeepsLocalValues) {
    tmpl->transform().SetLocalPosition(eng::Vec3{1, 0, 0});
    eng::GameObject& parent = scene.CreateObject("Board");
    parent.transform().SetPosition(eng::Vec3{10, 0, 0});
    eng::GameObject& copy = scene.Instantiate(*tmpl, &parent);
    EXPECT_EQ(copy.transform().localPosition(), (eng::Vec3{1, 0, 0}));
    // The kept local x of 1 is added to the parent's 10.
    EXPECT_EQ(copy.transform().position(), (eng::Vec3{11, 0, 0}));
}

}  // namespace
}  // namespace coretest
