// The throw input and the knife cycle: which taps throw, when touch comes back, the revive
// that gives the failed knife back, and the background music of a run.

#include "tests/game/MatchFixture.h"

namespace gametest {
namespace {

using Kind = Tessaro::SoundManager::Request::Kind;

class ThrowTest : public MatchTest {
protected:
    // The first scene with play started at once, as the Play button would.
    void StartPlaying() {
        LoadGameplay();
        game()->PlayingGame();
    }
    // The knives of this scene have nothing to meet, so a throw ends once its rays' length is
    // flown and the knife is given back; slowed down, each throw stays in flight for the
    // rest of the test.
    void KeepThrowsInFlight() { game()->knifeUpSpeed = 0.5f; }
    // Every throw whooshes; nothing else plays the throw sound.
    int Throws() const { return CountRequests(Kind::PlaySound, &sound()->throwKnife); }
};

TEST_F(ThrowTest, TapInPlayThrowsTheLastKnifeOfTheList) {
    StartPlaying();  // 3 knives: the third glides into place
    ASSERT_EQ(game()->currentDynamicKnifeControl.get(), &Knife(2));
    EXPECT_TRUE(Knife(2).gameObject().activeSelf());
    EXPECT_EQ(Knife(2).lastMoveTarget(), game()->knifePosition);
    EXPECT_FLOAT_EQ(Knife(2).lastMoveTime(), 0.05f);
    EXPECT_FALSE(Knife(1).gameObject().activeSelf());
    RunSeconds(1.0);
    ASSERT_FALSE(game()->disableTouch);

    const std::size_t objects = engine->scene().objectCount();
    ASSERT_EQ(ui()->lastKnifeCount(), 3);
    const float before = Knife(2).transform().position().y;
    TapAndFrame();
    EXPECT_GT(Knife(2).transform().position().y, before);  // on its way up
    EXPECT_FLOAT_EQ(Knife(2).lastUpSpeed(), 100.0f);
    EXPECT_EQ(game()->knifeCount, 2);
    EXPECT_TRUE(game()->disableTouch);
    EXPECT_EQ(ui()->lastKnifeCount(), 2);
    EXPECT_EQ(ui()->lastDisableColor(), game()->knifeDisableColor);
    EXPECT_EQ(ui()->lastEnableColor(), game()->knifeEnableColor);
    EXPECT_EQ(CountRequests(Kind::PlaySound, &sound()->throwKnife), 1);
    EXPECT_EQ(engine->scene().objectCount(), objects);  // a throw creates nothing
}

TEST_F(ThrowTest, TapsOutsidePlayAreIgnoredAndNotRemembered) {
    struct Case {
        const char* name;
        void (*enter)(GameManager&);
    };
    const Case cases[] = {
        {"Prepare", [](GameManager&) {}},
        {"Revive", [](GameManager& gm) { gm.Revive(); }},
        {"GameOver", [](GameManager& gm) { gm.GameOver(); }},
        {"FinishState", [](GameManager& gm) { gm.FinishState(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadGameplay();
        if (c.enter != cases[0].enter) {
            game()->PlayingGame();
            RunSeconds(1.0);
        }
        c.enter(*game());
        RunSeconds(1.0);
        TapAndFrame();
        EXPECT_EQ(Throws(), 0);
        EXPECT_EQ(game()->knifeCount, 3);
        if (c.enter == cases[0].enter) {
            game()->PlayingGame();  // a tap in Prepare is not thrown once play starts
            RunSeconds(1.0);
            EXPECT_EQ(Throws(), 0);
        }
    }
}

TEST_F(ThrowTest, TapWhileTouchIsOffIsDroppedNotQueued) {
    StartPlaying();
    ASSERT_TRUE(game()->disableTouch);  // PrepareGame gives touch back after 1 s
    TapAndFrame();
    RunSeconds(1.0);
    EXPECT_FALSE(game()->disableTouch);
    EXPECT_EQ(Throws(), 0);
    TapAndFrame();
    EXPECT_EQ(Throws(), 1);
}

TEST_F(ThrowTest, NextKnifeGivesTouchBackJustAfterItsGlide) {
    StartPlaying();
    RunSeconds(1.0);
    TapAndFrame();
    game()->MoveKnifeToKnifePosition();  // the thrown knife stuck
    EXPECT_EQ(game()->currentDynamicKnifeControl.get(), &Knife(1));
    engine->RunFrames(3);  // 0.05 s: still gliding
    EXPECT_TRUE(game()->disableTouch);
    engine->Frame();  // past 0.06 s
    EXPECT_FALSE(game()->disableTouch);
    EXPECT_FALSE(game()->IsOutOfKnifeCount());
}

// The EnableTouch of PrepareGame is still waiting when play starts early (here at once, as
// after the reload of a finished level): it must not give touch back while a knife flies.
TEST_F(ThrowTest, PreparesPendingTouchIsWithdrawnByAThrow) {
    LoadGameplay();
    FinishLevelAndReload();
    KeepThrowsInFlight();
    game()->PlayingGame();
    RunSeconds(0.2);
    ASSERT_FALSE(game()->disableTouch);
    TapAndFrame();  // the knife is in flight past the 1 s mark of PrepareGame
    RunSeconds(1.0);
    EXPECT_TRUE(game()->disableTouch);
    TapAndFrame();
    EXPECT_EQ(Throws(), 1);
    EXPECT_EQ(game()->knifeCount, 2);
}

// After a revive touch is on at once; a knife thrown during its glide must not be given touch
// back by the glide's own EnableTouch.
TEST_F(ThrowTest, GlidesPendingTouchIsWithdrawnByAThrowAfterARevive) {
    StartPlaying();
    KeepThrowsInFlight();
    RunSeconds(1.0);
    TapAndFrame();
    game()->Revive();  // the knife met a knife and left the view
    game()->SetContinueGame();
    EXPECT_FALSE(game()->disableTouch);
    TapAndFrame();  // thrown while it still glides
    ASSERT_EQ(Throws(), 2);
    RunSeconds(0.5);
    EXPECT_TRUE(game()->disableTouch);
    TapAndFrame();
    EXPECT_EQ(Throws(), 2);
    EXPECT_EQ(game()->knifeCount, 2);
}

TEST_F(ThrowTest, ReviveGivesTheFailedKnifeBackOnce) {
    content.normal = {NormalRange(1, 1000000, 5)};
    StartPlaying();
    KeepThrowsInFlight();
    RunSeconds(1.0);
    for (int stuck = 0; stuck < 3; ++stuck) {
        TapAndFrame();
        game()->MoveKnifeToKnifePosition();
        RunSeconds(0.1);
    }
    TapAndFrame();  // the fourth knife fails
    ASSERT_EQ(game()->knifeCount, 1);
    DynamicKnifeController& failed = Knife(1);
    failed.hitOtherKnife = true;
    game()->disableTouch = true;  // the failed knife keeps touch off while it falls
    failed.gameObject().SetActive(false);  // as it does once it has fallen out of view
    game()->Revive();

    ASSERT_NE(failed.transform().position().xy(), game()->knifePosition);
    game()->SetContinueGame();
    EXPECT_TRUE(game()->IsRevived());
    EXPECT_EQ(game()->knifeCount, 2);
    EXPECT_EQ(ui()->lastKnifeCount(), 2);
    EXPECT_EQ(game()->currentDynamicKnifeControl.get(), &failed);
    EXPECT_FALSE(failed.hitOtherKnife);
    EXPECT_EQ(game()->GetGameState(), GameState::Playing);
    RunSeconds(0.1);
    EXPECT_EQ(failed.transform().position().xy(), game()->knifePosition);  // glided back
    const int throws = Throws();
    const float before = failed.transform().position().y;
    TapAndFrame();
    EXPECT_EQ(Throws(), throws + 1);
    EXPECT_GT(failed.transform().position().y, before);  // thrown again

    FinishLevelAndReload();
    EXPECT_FALSE(game()->IsRevived());  // a new attempt may revive again
}

TEST_F(ThrowTest, MusicStartsOnceARunAndStopsAfterTheGameOver) {
    StartPlaying();
    RunSeconds(0.4);
    EXPECT_EQ(CountRequests(Kind::PlayMusic), 0);
    RunSeconds(0.2);
    ASSERT_EQ(CountRequests(Kind::PlayMusic, &sound()->background), 1);
    EXPECT_TRUE(sound()->requests().back().autoScaleOrLoop);  // looping

    FinishLevelAndReload();  // the next level keeps the music playing
    game()->PlayingGame();
    RunSeconds(1.0);
    EXPECT_EQ(CountRequests(Kind::PlayMusic), 1);

    game()->GameOver();
    RunSeconds(0.6);
    EXPECT_EQ(CountRequests(Kind::StopMusic), 1);
    LoadGameplay();
    game()->PlayingGame();
    RunSeconds(0.6);
    EXPECT_EQ(CountRequests(Kind::PlayMusic), 2);
}

TEST_F(ThrowTest, NoMusicIsAskedForWithoutABackgroundSound) {
    content.backgroundMusic = false;
    StartPlaying();
    RunSeconds(1.0);
    game()->GameOver();
    RunSeconds(1.0);
    EXPECT_EQ(CountRequests(Kind::PlayMusic), 0);
    EXPECT_EQ(CountRequests(Kind::StopMusic), 0);
}

TEST_F(ThrowTest, FinishPlaysTheSoundOfItsKindOfLevel) {
    content.bosses = {Boss(1, 4, "First"), Boss(5, 8, "Ember")};
    StartPlaying();
    game()->FinishState();
    EXPECT_EQ(CountRequests(Kind::PlaySound, &sound()->finishState), 1);
    EXPECT_EQ(CountRequests(Kind::PlaySound, &sound()->bossExplode), 0);
    LoadGameplay();
    ASSERT_TRUE(game()->IsBossState());
    game()->FinishState();
    EXPECT_EQ(CountRequests(Kind::PlaySound, &sound()->bossExplode), 1);
    EXPECT_EQ(CountRequests(Kind::PlaySound, &sound()->finishState), 1);
    EXPECT_EQ(Pref(GameManager::BossState_PPK), 5);
}

TEST_F(ThrowTest, LevelWithoutKnivesCannotThrow) {
    content.normal = {NormalRange(1, 2, 3)};  // level 2 matches no range
    LoadGameplay();
    FinishLevelAndReload();
    game()->PlayingGame();
    RunSeconds(1.0);
    EXPECT_EQ(game()->knifeCount, 0);
    EXPECT_TRUE(game()->IsOutOfKnifeCount());
    TapAndFrame();
    EXPECT_EQ(Throws(), 0);
    EXPECT_EQ(game()->knifeCount, 0);
}

}  // namespace
}  // namespace gametest
