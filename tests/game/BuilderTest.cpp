// The level builder on a real target and real templates: the throw position and the rim
// points, the knives and icons of a level, its chance draws, the objects placed on the rim one
// a frame, the reward coins, and the knife cycle with knives that stick or fail.

#include <array>
#include <cmath>
#include <set>

#include "tests/game/MatchFixture.h"

namespace gametest {
namespace {

float Degrees(eng::Vec2 d) {
    const float a = std::atan2(d.y, d.x) * eng::kRad2Deg;
    return a < 0.0f ? a + 360.0f : a;
}

class BuilderTest : public MatchTest {
protected:
    BuilderTest() {
        content.playfield = true;
        content.normal = {Quiet(NormalRange(1, 1000000, 3))};
        content.bosses = {Boss(999999, 1, "Far")};
    }
    // A range with nothing on the rim.
    static NormalStateConfig Quiet(NormalStateConfig c) {
        c.CoinFrequency = 0.0f;  // a draw of exactly 0 still comes up, with a count of 0
        return c;
    }
    template <class T>
    int CountOnTarget() const {
        return static_cast<int>(OnTarget<T>().size());
    }
    int Coins() const { return CountOnTarget<CoinController>(); }
    int StaticKnives() const { return CountOnTarget<StaticKnifeController>(); }
    int Obstacles() const { return CountOnTarget<ObstacleController>(); }
};

TEST_F(BuilderTest, ThrowPositionAndRimPointsComeFromTheViewAndTheTarget) {
    LoadGameplay();
    // The bottom edge is at -5: half a knife and 0.5 above it.
    EXPECT_FLOAT_EQ(game()->knifePosition.x, 0.0f);
    EXPECT_FLOAT_EQ(game()->knifePosition.y, -5.0f + kKnifeSize.y * 0.5f + 0.5f);

    const float expected[] = {90,    270,   180,  0,    135,   45,    225,   315,
                              157.5, 112.5, 22.5, 67.5, 202.5, 247.5, 337.5, 292.5};
    ASSERT_EQ(game()->listTargetPos.size(), 16u);  // a level with nothing on its rim
    for (std::size_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const eng::Vec2 d = game()->listTargetPos[i] - kTargetCentre;
        EXPECT_NEAR(d.Length(), kTargetRadius, 1e-5f);
        EXPECT_NEAR(Degrees(d), expected[i], 1e-3f);
    }
}

TEST_F(BuilderTest, KnivesWearTheSkinSelectedInTheShop) {
    prefs->SetInt(CharacterManager::Selected_Character_Key, 1);
    content.bosses = {Boss(1, 2, "Ember")};
    content.bosses[0].StaticKnifeNumber = 1;
    content.testingBossState = 1;
    LoadGameplay();
    for (const auto& knife : game()->listDynamicKnifeControl) {
        EXPECT_EQ(knife->GetComponent<eng::SpriteRenderer>()->sprite.name, "knife_chef");
    }
    const std::vector<StaticKnifeController*> placed = OnTarget<StaticKnifeController>();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]
                  ->transform()
                  .GetChild(0)
                  .gameObject()
                  .GetComponent<eng::SpriteRenderer>()
                  ->sprite.name,
              "knife_chef_static");
}

TEST_F(BuilderTest, KnivesAndIconsOfALevelWaitBelowTheView) {
    content.normal[0].MinKnifeNumber = 5;
    content.normal[0].MaxKnifeNumber = 8;
    content.normal[0].MinTargetRotatingSpeed = 60;
    content.normal[0].MaxTargetRotatingSpeed = 63;
    std::set<int> knives;
    std::set<float> speeds;
    LoadGameplay();
    for (int scene = 0; scene < 30; ++scene) {
        SCOPED_TRACE(scene);
        const int n = game()->knifeCount;
        knives.insert(n);
        speeds.insert(game()->TargetRotatingSpeed());
        ASSERT_EQ(game()->listDynamicKnifeControl.size(), static_cast<std::size_t>(n));
        for (const auto& knife : game()->listDynamicKnifeControl) {
            EXPECT_TRUE(knife->gameObject().CompareTag("Finish"));
            if (knife == game()->currentDynamicKnifeControl) {
                continue;  // after a restart play begins at once and brings the last one up
            }
            EXPECT_FALSE(knife->gameObject().activeSelf());
            EXPECT_EQ(knife->transform().position().xy(), (eng::Vec2{0.0f, -6.0f}));
        }
        const eng::Transform& icons = KnifeCountUI()->transform();
        ASSERT_EQ(icons.childCount(), static_cast<std::size_t>(n));
        EXPECT_NEAR(icons.GetChild(0).rotation(), 20.0f, 1e-4f);
        EXPECT_EQ(ui()->lastKnifeCount(), n);
        engine->RunFrames(3);  // a tick count of its own for the next scene's draws
        FinishLevelAndReload();
    }
    EXPECT_EQ(knives, (std::set<int>{5, 6, 7}));
    EXPECT_EQ(speeds, (std::set<float>{60.0f, 61.0f, 62.0f}));
}

TEST_F(BuilderTest, ObjectsOnTheRimFaceOutwardFromTheTarget) {
    content.bosses = {Boss(1, 3, "Crowd")};
    content.bosses[0].CoinNumber = 6;
    content.bosses[0].StaticKnifeNumber = 5;
    content.bosses[0].ObstacleNumber = 5;
    content.testingBossState = 1;
    LoadGameplay();
    engine->RunFrames(16);
    ASSERT_TRUE(game()->listTargetPos.empty());
    // Everything on the target but its own pieces.
    std::vector<const eng::Transform*> placed;
    for (const eng::Transform* child : target()->transform().children()) {
        if (child->gameObject().name().rfind("Piece", 0) != 0) {
            placed.push_back(child);
        }
    }
    ASSERT_EQ(placed.size(), 16u);
    std::set<int> used;
    for (const eng::Transform* o : placed) {
        const eng::Vec2 out = o->position().xy() - kTargetCentre;
        const eng::Vec3 up = o->up();
        EXPECT_NEAR(up.x, out.x / kTargetRadius, 1e-4f);
        EXPECT_NEAR(up.y, out.y / kTargetRadius, 1e-4f);
        used.insert(static_cast<int>(std::lround(Degrees(out) * 10.0f)));
        struct Side {
            float pointAngle;
            float rotation;
        };
        for (const Side side : {Side{0, 270}, Side{180, 90}, Side{90, 0}, Side{270, 180}}) {
            if (std::abs(Degrees(out) - side.pointAngle) < 1e-3f) {
                EXPECT_NEAR(o->rotation(), side.rotation, 1e-3f) << side.pointAngle;
            }
        }
    }
    EXPECT_EQ(used.size(), 16u);
}

TEST_F(BuilderTest, BossPlacesCoinsThenKnivesThenObstacleOneAFrame) {
    content.bosses = {Boss(1, 2, "Ember")};
    content.bosses[0].BossSprite.name = "boss_0";
    content.bosses[0].CoinNumber = 3;
    content.bosses[0].StaticKnifeNumber = 2;
    content.bosses[0].ObstacleNumber = 1;
    content.testingBossState = 1;
    LoadGameplay();
    ASSERT_TRUE(game()->IsBossState());
    EXPECT_EQ(target()->spRender->sprite.name, "boss_0");
    using Counts = std::array<int, 3>;  // coins, pre-placed knives, obstacles
    std::vector<Counts> frames{{Coins(), StaticKnives(), Obstacles()}};
    for (int i = 0; i < 6; ++i) {
        engine->Frame();
        frames.push_back({Coins(), StaticKnives(), Obstacles()});
    }
    EXPECT_EQ(frames,
              (std::vector<Counts>{
                  {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 2, 1}, {3, 2, 1}}));
    EXPECT_EQ(game()->listTargetPos.size(), 10u);
    // Pre-placed knives wear the shop's skin; the target and its load wait hidden.
    for (StaticKnifeController* knife : OnTarget<StaticKnifeController>()) {
        EXPECT_EQ(knife->transform()
                      .GetChild(0)
                      .gameObject()
                      .GetComponent<eng::SpriteRenderer>()
                      ->sprite.name,
                  "knife_classic_static");
    }
    EXPECT_FALSE(target()->spRender->enabled());
    EXPECT_EQ(game()->GetGameState(), GameState::Prepare);  // the first scene waits for Play
}

TEST_F(BuilderTest, AfterARestartPlayStartsOnceTheLastObjectIsPlaced) {
    content.bosses = {Boss(1, 2, "Ember")};
    content.bosses[0].CoinNumber = 2;
    content.testingBossState = 1;
    LoadGameplay();
    FinishLevelAndReload();  // IsRestart from now on
    EXPECT_EQ(game()->GetGameState(), GameState::Prepare);
    engine->Frame();
    EXPECT_EQ(game()->GetGameState(), GameState::Prepare);
    engine->Frame();
    EXPECT_EQ(game()->GetGameState(), GameState::Playing);
    EXPECT_TRUE(target()->spRender->enabled());
}

// The chance of each kind is drawn after a reseed from the tick count, coins first; the count
// of a kind is drawn only when its chance came up.
TEST_F(BuilderTest, ChanceDrawsAreMadeInOrderAndCountsOnlyOnSuccess) {
    NormalStateConfig c = NormalRange(1, 1000000, 1);
    c.CoinFrequency = 0.5f;
    c.minCoinNumber = 1;
    c.maxCoinNumber = 4;
    c.StaticKnifeFrequency = 0.5f;
    c.minStaticKnifeNumber = 1;
    c.maxStaticKnifeNumber = 4;
    c.ObstacleFrequency = 0.5f;
    c.minObstacleNumber = 1;
    c.maxObstacleNumber = 4;
    content.normal = {c};
    std::set<std::vector<bool>> outcomes;
    LoadGameplay();
    for (int scene = 0; scene < 24; ++scene) {
        SCOPED_TRACE(scene);
        const auto tick = static_cast<std::int32_t>(engine->time().tickCount());
        engine->RunFrames(10);
        eng::Random replay(tick);
        int expected[3] = {0, 0, 0};
        for (int& n : expected) {
            n = replay.Value() <= 0.5f ? replay.Range(1, 4) : 0;
        }
        EXPECT_EQ(Coins(), expected[0]);
        EXPECT_EQ(StaticKnives(), expected[1]);
        EXPECT_EQ(Obstacles(), expected[2]);
        outcomes.insert({expected[0] > 0, expected[1] > 0, expected[2] > 0});
        FinishLevelAndReload();
    }
    EXPECT_GE(outcomes.size(), 4u);  // the replay saw levels with and without each kind
}

TEST_F(BuilderTest, CertainAndImpossibleChances) {
    NormalStateConfig c = NormalRange(1, 1000000, 1);
    c.CoinFrequency = 1.0f;
    c.minCoinNumber = 2;
    c.maxCoinNumber = 3;
    c.StaticKnifeFrequency = 0.0f;
    c.minStaticKnifeNumber = 1;
    c.maxStaticKnifeNumber = 2;
    content.normal = {c};
    LoadGameplay();
    for (int scene = 0; scene < 10; ++scene) {
        engine->RunFrames(4);
        EXPECT_EQ(Coins(), 2);
        EXPECT_EQ(StaticKnives(), 0);
        FinishLevelAndReload();
    }
}

TEST_F(BuilderTest, RewardPaysOneCoinAFrameAfterTheDelay) {
    LoadGameplay();
    const int before = wallet()->Coins();
    game()->CreateCoinsForReward(10, 0.5f);
    RunSeconds(0.45);
    EXPECT_EQ(wallet()->Coins(), before);
    std::vector<int> paid;
    for (int i = 0; i < 14; ++i) {
        engine->Frame();
        paid.push_back(wallet()->Coins() - before);
    }
    // Once the wait is over: one coin a frame, complete after the tenth.
    const auto first = std::find(paid.begin(), paid.end(), 1);
    ASSERT_NE(first, paid.end());
    for (int k = 0; k < 10 && first + k != paid.end(); ++k) {
        EXPECT_EQ(*(first + k), k + 1);
    }
    EXPECT_EQ(paid.back(), 10);
}

// --- The knife cycle with real knives ---------------------------------------------------

class KnifeCycleTest : public BuilderTest {
protected:
    KnifeCycleTest() {
        // A target standing still keeps a stuck knife in the path of every throw.
        content.normal[0].MinTargetRotatingSpeed = 0;
        content.normal[0].MaxTargetRotatingSpeed = 0;
    }
    void StartPlaying() {
        LoadGameplay();
        game()->PlayingGame();
        RunSeconds(1.0);
    }
    // Taps once the knife is in place and waits until it has landed or fallen.
    void ThrowAndSettle() {
        TapAndFrame();
        RunSeconds(0.5);
    }
    // A knife already in the target, straight below its centre where every throw lands.
    void StickKnifeBelowTarget() {
        eng::GameObject& stuck = engine->scene().Instantiate(
            *game()->dynamicKnifeTemplate,
            eng::Vec3(kTargetCentre - eng::Vec2{0.0f, kTargetRadius + 0.5f}, 0.0f), 0.0f);
        stuck.transform().SetParent(&target()->gameObject(), true);
    }
};

TEST_F(KnifeCycleTest, KnivesStickOneAfterAnotherAndTheLastFinishesTheLevel) {
    content.normal[0].MinTargetRotatingSpeed = 360;  // every knife finds a free place
    content.normal[0].MaxTargetRotatingSpeed = 360;
    StartPlaying();
    for (int thrown = 1; thrown <= 2; ++thrown) {
        SCOPED_TRACE(thrown);
        ThrowAndSettle();
        EXPECT_EQ(CountOnTarget<DynamicKnifeController>(), thrown);
        EXPECT_EQ(game()->currentDynamicKnifeControl.get(), &Knife(2 - thrown));
        RunSeconds(0.3);  // the target turns the stuck knives away
    }
    ThrowAndSettle();
    EXPECT_EQ(game()->GetGameState(), GameState::FinishState);
    EXPECT_EQ(target()->transform().childCount(), 0u);  // every knife flew off
    EXPECT_TRUE(game()->IsOutOfKnifeCount());
}

TEST_F(KnifeCycleTest, FailedKnifeEndsTheRunWithoutARewardedVideo) {
    StartPlaying();
    StickKnifeBelowTarget();
    DynamicKnifeController* failed = game()->currentDynamicKnifeControl.get();
    TapAndFrame();
    EXPECT_TRUE(failed->hitOtherKnife);
    RunSeconds(3.0);
    EXPECT_EQ(game()->GetGameState(), GameState::GameOver);
    EXPECT_FALSE(failed->gameObject().activeSelf());
}

TEST_F(KnifeCycleTest, ReviveGivesTheFailedKnifeBackOnce) {
    content.rewardedVideoReady = true;
    StartPlaying();
    StickKnifeBelowTarget();
    DynamicKnifeController* failed = game()->currentDynamicKnifeControl.get();
    TapAndFrame();
    RunSeconds(3.0);
    ASSERT_EQ(game()->GetGameState(), GameState::Revive);
    EXPECT_EQ(game()->knifeCount, 2);
    game()->SetContinueGame();
    EXPECT_EQ(game()->knifeCount, 3);
    EXPECT_EQ(game()->currentDynamicKnifeControl.get(), failed);
    EXPECT_FALSE(failed->hitOtherKnife);
    RunSeconds(0.2);
    EXPECT_EQ(failed->transform().position().xy(), game()->knifePosition);
    // The second failure of the attempt ends the run even with a video ready.
    TapAndFrame();
    RunSeconds(3.0);
    EXPECT_EQ(game()->GetGameState(), GameState::GameOver);
}

}  // namespace
}  // namespace gametest
