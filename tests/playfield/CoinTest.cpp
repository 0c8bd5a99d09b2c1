// Coins on the rim: collected once by a passing knife while Playing, never otherwise and
// never by a neighbour on the rim; their look; their pop at the level's end; reward coins.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/playfield/PlayfieldFixture.h"

namespace playfieldtest {
namespace {

constexpr float kBottom = 270.0f;  // the rim point a straight throw passes through

// The two components of one coin that the tests watch, held as raw pointers: a view may be read
// only while its coin exists. Tests that outlast a coin, or check that it survives, hold an
// eng::Ref instead.
struct CoinView {
    CoinController* coin;
    CoinImagies* look;
    const std::string& sprite() const {
        return coin->GetComponent<eng::SpriteRenderer>()->sprite.name;
    }
    bool collectable() const { return coin->boxCollider->enabled(); }
};

CoinView Coin(eng::GameObject& o) {
    return {o.GetComponent<CoinController>(), o.GetComponent<CoinImagies>()};
}

// Reads the balance from a shared instance, not from the field. Each test therefore takes a
// reading first and checks the difference, assuming no starting amount.
int Balance() {
    return Tessaro::CoinManager::Instance()->Coins();
}

// Throws one knife straight up through the bottom rim point and lets it stick.
void ThrowThroughTheBottom(Playfield& field, DynamicKnifeController& knife) {
    // The caller passes the knife that is next to fly, with no parent yet, since gaining a parent
    // is what marks it as stuck. A failed ASSERT here leaves only this helper; the calling test
    // runs on.
    field.Throw();
    ASSERT_TRUE(field.FramesUntil([&] { return knife.transform().parent() != nullptr; }));
    // The wait above ends in the very frame the knife sticks. Half a second more lets physics
    // steps run and report what it overlaps.
    field.Seconds(0.5);
}

TEST(CoinTest, APassingKnifeCollectsTheCoinOnceWhilePlaying) {
    Playfield field;
    CoinView c = Coin(field.PlaceOnRim(*field.coinTemplate, kBottom));
    // Two knives, so that the one thrown is not the last and sticking does not finish the level.
    auto knives = field.AddKnives(2);
    field.game().PlayingGame();
    field.Frames(6);
    const int before = Balance();
    ThrowThroughTheBottom(field, *knives[1]);
    EXPECT_EQ(Balance(), before + 1);
    EXPECT_EQ(field.Plays(field.sound().hitCoin), 1);
    EXPECT_FALSE(c.collectable());
    EXPECT_TRUE(c.look->dead);
    EXPECT_EQ(c.sprite(), "coin_dead");
    EXPECT_NE(field.scene().Find(c.look->deadParticals->name()), nullptr);  // its sparkle
    // It stays on the target, collected, however long the knife sits in it.
    EXPECT_EQ(c.coin->transform().parent(), &field.target->transform());
    // The knife still sits where the coin is, so a coin that could be hit twice would pay again in
    // these two seconds.
    field.Seconds(2.0);
    EXPECT_EQ(Balance(), before + 1);
}

// The level's last knife finishes the level as it sticks; one frame in six has no physics
// step. Thrown in twelve consecutive frames, it collects the coin it sits in every time.
TEST(CoinTest, TheLastKnifeCollectsTheCoinItSitsInWhicheverFrameItIsThrown) {
    // The frame pattern repeats every six frames, so twelve delays start the throw at each phase
    // twice, including the one without a physics step.
    for (int delay = 0; delay < 12; ++delay) {
        SCOPED_TRACE(delay);
        Playfield field;
        CoinView c = Coin(field.PlaceOnRim(*field.coinTemplate, kBottom));
        field.AddKnives(1);
        field.game().PlayingGame();
        field.Frames(6 + delay);
        const int before = Balance();
        field.Throw();
        // Waits for the state, not for a parent, because this knife's sticking is what ends the
        // level. The contact may be reported only by a later step, hence the half second before
        // the balance is read.
        ASSERT_TRUE(field.FramesUntil(
            [&] { return field.game().GetGameState() == GameState::FinishState; }));
        field.Seconds(0.5);
        EXPECT_EQ(Balance(), before + 1);
        EXPECT_FALSE(c.collectable());
    }
}

TEST(CoinTest, AKnifeOutsidePlayCollectsNothing) {
    struct Case {
        const char* name;
        void (*enter)(GameManager&);
    };
    // Prepare needs no call: the field is simply left as built, since PlayingGame is not called in
    // this test.
    const Case cases[] = {
        {"Prepare", [](GameManager&) {}},
        {"Revive", [](GameManager& gm) { gm.Revive(); }},
        {"GameOver", [](GameManager& gm) { gm.GameOver(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Playfield field;
        CoinView coin = Coin(field.PlaceOnRim(*field.coinTemplate, kBottom));
        field.AddKnives(2);
        DynamicKnifeController& knife = field.BringKnife();
        c.enter(field.game());
        // Read after the state change, so that only the throw can account for a difference.
        const int before = Balance();
        ThrowThroughTheBottom(field, knife);
        EXPECT_EQ(Balance(), before);
        EXPECT_TRUE(coin.collectable());
        EXPECT_FALSE(coin.look->dead);
        EXPECT_EQ(field.Plays(field.sound().hitCoin), 0);
    }
}

// Coins 22.5 degrees either side of the bottom, pre-placed knives 22.5 degrees beyond them.
TEST(CoinTest, NeighboursOnTheRimNeverCollectACoin) {
    // At speed 0 a knife is thrown and sticks at 270, midway between the coins at 247.5 and 292.5.
    // At 300 nothing is thrown: where a knife met the rim would depend on timing, and it could
    // rightly hit a coin. That pass tests the turning neighbours alone.
    for (int speed : {0, 300}) {
        SCOPED_TRACE(speed);
        Playfield field({.speed = speed});
        CoinView left = Coin(field.PlaceOnRim(*field.coinTemplate, kBottom - 22.5f));
        CoinView right = Coin(field.PlaceOnRim(*field.coinTemplate, kBottom + 22.5f));
        field.PlaceOnRim(*field.staticKnifeTemplate, kBottom - 45.0f);
        field.PlaceOnRim(*field.staticKnifeTemplate, kBottom + 45.0f);
        auto knives = field.AddKnives(2);
        field.game().PlayingGame();
        field.Frames(6);
        const int before = Balance();
        if (speed == 0) {
            ThrowThroughTheBottom(field, *knives[1]);  // between the two coins
        }
        field.Seconds(3.0);
        EXPECT_EQ(Balance(), before);
        EXPECT_TRUE(left.collectable());
        EXPECT_TRUE(right.collectable());
    }
}

// Pre-placed knives and obstacles carry the knives' tag; one lying over a coin, or turning
// into it, never collects it.
TEST(CoinTest, ARimObjectOverACoinNeverCollectsIt) {
    // A pointer to member, because each pass builds its own Playfield and the template must be
    // taken from that one.
    for (eng::GameObject* Playfield::*kind :
         {&Playfield::staticKnifeTemplate, &Playfield::obstacleTemplate}) {
        Playfield field({.speed = 200});
        CoinView coin = Coin(field.PlaceOnRim(*field.coinTemplate, kBottom));
        field.PlaceOnRim(*(field.*kind), kBottom);
        // Read before play starts, so a coin wrongly collected in the first frames of play would
        // show too.
        const int before = Balance();
        field.game().PlayingGame();
        field.Seconds(2.0);
        EXPECT_EQ(Balance(), before);
        EXPECT_TRUE(coin.collectable());
        EXPECT_EQ(field.Plays(field.sound().hitCoin), 0);
    }
}

TEST(CoinTest, AtTheLevelsEndEveryCoinPopsStraightUpAndStays) {
    Playfield field;
    CoinView collected = Coin(field.PlaceOnRim(*field.coinTemplate, kBottom));
    // A quarter of the rim away from the throw, so this coin is still uncollected when the level
    // ends.
    CoinView waiting = Coin(field.PlaceOnRim(*field.coinTemplate, 0.0f));
    auto knives = field.AddKnives(2);
    field.game().PlayingGame();
    field.Frames(6);
    ThrowThroughTheBottom(field, *knives[1]);
    ASSERT_FALSE(collected.collectable());

    field.game().FinishState();
    // Checked before another frame runs, while gravity has not yet changed the velocity: it is
    // still exactly impulse divided by mass.
    for (const CoinView& c : {collected, waiting}) {
        EXPECT_EQ(c.coin->transform().parent(), nullptr);
        EXPECT_TRUE(c.coin->rigid->isDynamic());
        EXPECT_NEAR(c.coin->rigid->velocity().x, 0.0f, 1e-4f);
        EXPECT_NEAR(c.coin->rigid->velocity().y,
                    CoinController::kLevelEndImpulse / c.coin->rigid->mass(), 1e-4f);
    }
    EXPECT_FALSE(collected.collectable());
    EXPECT_TRUE(waiting.collectable());
    // A Ref turns false when its object is destroyed, so it can tell whether the coin is still
    // there after three seconds.
    const eng::Ref<CoinController> kept = collected.coin;
    field.Seconds(3.0);
    EXPECT_TRUE(kept);
}

TEST(CoinTest, ARewardCoinRisesBurstsAtTheTopOfItsArcInsideTheViewAndIsGone) {
    for (std::int32_t seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        Playfield field;
        const int before = Balance();
        eng::GameObject& o =
            field.scene().Instantiate(*field.coinTemplate, eng::Vec3(0.0f, -5.0f, 0.0f), 0.0f);
        const eng::Ref<eng::GameObject> coin = &o;
        // Collected now, because the coin that lists its pieces is gone by the time they are
        // checked.
        std::vector<eng::Ref<eng::GameObject>> halves;
        for (const auto& piece : o.GetComponent<CoinController>()->coinPieces) {
            halves.emplace_back(&piece->gameObject());
        }
        // Seeded just before the effect, so that draws made while setting up cannot shift the arc
        // a seed gives.
        field.engine->random().InitState(seed);
        o.GetComponent<CoinController>()->PlayRewardCoinsEffect();
        float top = -5.0f;
        float lastVy = 1.0f;
        // Each pass samples the coin and then runs one frame, so the last sample comes from the
        // frame before the burst. The frame limit ends the test if the coin never bursts.
        while (coin) {
            top = std::max(top, coin->transform().position().y);
            lastVy = coin->GetComponent<eng::Rigidbody2D>()->velocity().y;
            ASSERT_GT(lastVy, 0.0f) << "still rising in the frame before its burst";
            field.Frames(1);
            ASSERT_LT(field.engine->time().frameCount(), 600);
        }
        EXPECT_GT(top, -4.0f);
        EXPECT_LT(top, 5.0f);
        EXPECT_EQ(field.Plays(field.sound().hitCoin), 1);
        EXPECT_EQ(Balance(), before);  // the game manager pays reward coins, not the coin
        for (const auto& half : halves) {
            ASSERT_TRUE(half);
            EXPECT_TRUE(half->activeSelf());
            EXPECT_EQ(half->transform().parent(), nullptr);
        }
        field.Seconds(2.1);
        for (const auto& half : halves) {
            EXPECT_FALSE(half);
        }
    }
}

TEST(CoinTest, TheLookChangesAtItsDrawnTimesUntilTheCoinIsHit) {
    Playfield field;
    // Seeded before the coin is placed, because its first wait is drawn after that. The replay
    // must draw in the coin's own order: wait, sprite, next wait.
    field.engine->random().InitState(77);
    eng::Random replay;
    replay.InitState(77);
    const int first = replay.Range(5, 11);
    const int pick = replay.Range(0, 3);
    const int second = replay.Range(5, 11);
    CoinView c = Coin(field.PlaceOnRim(*field.coinTemplate, kBottom));
    const std::string names[] = {"coin_0", "coin_1", "coin_2"};

    // Looks 0.1 s either side of the change: with a first wait of 7, at 6.9 s and at 7.1 s.
    field.Seconds(first - 0.1);
    EXPECT_EQ(c.sprite(), "coin_0");
    field.Seconds(0.2);
    EXPECT_EQ(c.sprite(), names[pick]);
    EXPECT_TRUE(c.look->IsInvoking("ChangeSprite"));
    // Stops 0.1 s short of the second change: with waits of 7 and 9, at 15.9 s of 16.
    field.Seconds(second - 0.2);
    EXPECT_TRUE(c.look->IsInvoking("ChangeSprite"));

    c.look->Ondead();
    EXPECT_FALSE(c.look->IsInvoking());
    // Longer than any wait that can be drawn, so a timer left running would have replaced the dead
    // sprite.
    field.Seconds(20.0);
    EXPECT_EQ(c.sprite(), "coin_dead");
}

}  // namespace
}  // namespace playfieldtest
