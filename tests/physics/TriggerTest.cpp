// Trigger contacts: reported once per pair when a trigger and another collider begin to
// overlap, whatever kinds of bodies they are on, except two static ones.

#include <memory>

#include "tests/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using eng::RigidbodyType2D;
using eng::Vec2;

class TriggerTest : public PhysicsTest {
protected:
    // A coin: a trigger on the rim of a turning target, which is stepped a little each step.
    eng::GameObject& TurningTargetWithCoin(RigidbodyType2D coinType) {
        target_ = &Object("target", {0, 5});
        auto& coin = Object("coin", {0, 5}, target_);
        coin.transform().SetLocalPosition(Vec2{0, -1.5f});
        Box(coin, {0.5f, 0.5f}, true);
        Body(coin, coinType);
        coinLog = &coin.AddComponent<TriggerLog>();
        return coin;
    }
    // A knife flying up through the coin's place, moved by its transform as the game does.
    eng::GameObject& Knife(RigidbodyType2D type) {
        auto& knife = Object("knife", {0, 0});
        Box(knife, {0.3f, 1.0f});
        Body(knife, type);
        knifeLog = &knife.AddComponent<TriggerLog>();
        return knife;
    }
    void Fly(eng::GameObject& knife, float fromY, float toY, int steps) {
        for (int i = 0; i <= steps; ++i) {
            knife.transform().SetPosition(Vec2{0, fromY + (toY - fromY) * float(i) / float(steps)});
            target_->transform().Rotate(0.2f);
            Steps(1);
        }
    }

    eng::GameObject* target_ = nullptr;
    TriggerLog* coinLog = nullptr;
    TriggerLog* knifeLog = nullptr;
};

TEST_F(TriggerTest, BeginsOncePerPassUnlessBothBodiesAreStatic) {
    struct Case {
        const char* what;
        RigidbodyType2D knife;
        RigidbodyType2D coin;
        size_t reports;
    };
    const Case cases[] = {
        {"kinematic knife, kinematic coin", RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic,
         1},
        {"static knife, kinematic coin", RigidbodyType2D::Static, RigidbodyType2D::Kinematic, 1},
        {"kinematic knife, static coin", RigidbodyType2D::Kinematic, RigidbodyType2D::Static, 1},
        {"static knife, static coin", RigidbodyType2D::Static, RigidbodyType2D::Static, 0},
    };
    for (const Case& c : cases) {
        TurningTargetWithCoin(c.coin);
        eng::GameObject& knife = Knife(c.knife);
        Fly(knife, 0.0f, 3.4f, 40);  // in and through: it overlaps the coin for many steps
        Fly(knife, 3.4f, 8.0f, 10);  // and out past the target
        ASSERT_EQ(coinLog->met.size(), c.reports) << c.what;
        ASSERT_EQ(knifeLog->met.size(), c.reports) << c.what;
        if (c.reports > 0) {
            EXPECT_EQ(coinLog->met.front(), "knife");
            EXPECT_EQ(knifeLog->met.front(), "coin");
        }
        scene().DestroyImmediate(knife);
        scene().DestroyImmediate(*target_);
    }
    EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST_F(TriggerTest, BeginsAgainAfterLeavingAndComingBack) {
    TurningTargetWithCoin(RigidbodyType2D::Kinematic);
    auto& knife = Knife(RigidbodyType2D::Kinematic);
    Fly(knife, 0.0f, 3.5f, 10);
    Fly(knife, 3.5f, 0.0f, 10);
    Fly(knife, 0.0f, 3.5f, 10);
    EXPECT_EQ(coinLog->met.size(), 2u);
}

// A dynamic body falling through a static trigger: the pair is found by the same pass, so it
// is not reported a second time by the simulation's own contacts.
TEST_F(TriggerTest, DynamicBodiesAreReportedOnceToo) {
    auto& zone = Object("zone", {0, -2});
    Box(zone, {4, 1}, true);
    auto& zoneLog = zone.AddComponent<TriggerLog>();
    auto& crate = Object("crate", {0, 0});
    Box(crate, {0.5f, 0.5f});
    Body(crate, RigidbodyType2D::Dynamic);
    auto& crateLog = crate.AddComponent<TriggerLog>();
    Steps(100);
    ASSERT_LT(crate.transform().position().y, -4.0f) << "fell through: a trigger does not push";
    EXPECT_EQ(zoneLog.met, std::vector<std::string>{"crate"});
    EXPECT_EQ(crateLog.met, std::vector<std::string>{"zone"});
}

TEST_F(TriggerTest, TwoTriggersReportOncePerSide) {
    auto& a = Object("a", {0, 0});
    Box(a, {1, 1}, true);
    Body(a, RigidbodyType2D::Kinematic);
    auto& aLog = a.AddComponent<TriggerLog>();
    auto& b = Object("b", {3, 0});
    Box(b, {1, 1}, true);
    Body(b, RigidbodyType2D::Kinematic);
    auto& bLog = b.AddComponent<TriggerLog>();
    Steps(1);
    b.transform().SetPosition(Vec2{0.5f, 0});
    Steps(3);
    EXPECT_EQ(aLog.met, std::vector<std::string>{"b"});
    EXPECT_EQ(bLog.met, std::vector<std::string>{"a"});
}

// A collected coin switches its collider off in the handler, so it counts once.
class CollectOnce : public eng::Cloneable<CollectOnce> {
public:
    void OnTriggerEnter2D(eng::Collider2D&) override {
        ++collected;
        GetComponent<eng::Collider2D>()->SetEnabled(false);
    }
    int collected = 0;
};

TEST_F(TriggerTest, AColliderSwitchedOffInAHandlerIsReportedNoMore) {
    auto& coin = Object("coin", {0, 3});
    Box(coin, {1, 1}, true);
    Body(coin, RigidbodyType2D::Kinematic);
    auto& collect = coin.AddComponent<CollectOnce>();
    // Two knives reach the coin in the same step.
    for (float x : {-0.2f, 0.2f}) {
        auto& knife = Object("knife", {x, 0});
        Box(knife, {0.2f, 1.0f});
        Body(knife, RigidbodyType2D::Kinematic);
    }
    Steps(1);
    for (eng::GameObject* o : scene().objects()) {
        if (o->name() == "knife") {
            o->transform().SetPosition(Vec2{o->transform().position().x, 3});
        }
    }
    Steps(5);
    EXPECT_EQ(collect.collected, 1);
}

// A handler may destroy either object at once; later pairs of the same step stay safe.
class DestroyBoth : public eng::Cloneable<DestroyBoth> {
public:
    void OnTriggerEnter2D(eng::Collider2D& other) override {
        scene().DestroyImmediate(other.gameObject());
        scene().DestroyImmediate(gameObject());
    }
};

TEST_F(TriggerTest, HandlersMayDestroyObjectsAtOnce) {
    for (int i = 0; i < 3; ++i) {
        auto& mine = Object("mine", {float(i) * 3.0f, 0});
        Box(mine, {1, 1}, true);
        mine.AddComponent<DestroyBoth>();
        auto& walker = Object("walker", {float(i) * 3.0f, 0.2f});
        Box(walker, {1, 1});
        Body(walker, RigidbodyType2D::Kinematic);
        walker.AddComponent<DestroyBoth>();
    }
    Steps(2);
    EXPECT_EQ(scene().objectCount(), 0u);
    EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST_F(TriggerTest, InactiveObjectsStartNoContacts) {
    auto& coin = Object("coin", {0, 0});
    Box(coin, {1, 1}, true);
    Body(coin, RigidbodyType2D::Kinematic);
    auto& log = coin.AddComponent<TriggerLog>();
    auto& knife = Object("knife", {0, 0});
    Box(knife, {1, 1});
    Body(knife, RigidbodyType2D::Kinematic);
    knife.SetActive(false);
    Steps(3);
    EXPECT_TRUE(log.met.empty());
    knife.SetActive(true);
    Steps(1);
    EXPECT_EQ(log.met.size(), 1u);
}

// Through the frame loop: the engine steps the world as one of its systems.
TEST_F(TriggerTest, TheEngineStepsTheWorldEveryFixedStep) {
    auto& zone = Object("zone", {0, 0});
    Box(zone, {1, 1}, true);
    auto& log = zone.AddComponent<TriggerLog>();
    auto& crate = Object("crate", {0, 3});
    Box(crate, {0.5f, 0.5f});
    Body(crate, RigidbodyType2D::Dynamic);
    engine.RunFrames(60);
    EXPECT_GT(engine.time().fixedStepCount(), 40);
    EXPECT_LT(crate.transform().position().y, -1.0f);
    EXPECT_EQ(log.met, std::vector<std::string>{"crate"});
}

}  // namespace
}  // namespace physicstest
