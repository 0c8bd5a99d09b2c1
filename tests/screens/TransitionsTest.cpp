#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "tests/ads/FakeSdks.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

// A failed run on the revive screen: play, then Revive, then the screen's half-second delay.
class ReviveTest : public ScreensTest {
protected:
    ReviveTest() { engine.Services().Register<ads::VeltraSdk>(&veltraSdk); }
    ~ReviveTest() override { engine.Services().Unregister<ads::VeltraSdk>(); }

    // The third network has its rewarded video ready, as its SDK and its wrapper both say.
    void MakeVideoReady(bool ready) {
        VeltraAds& veltra = *VeltraAds::Instance();
        veltra.isloadedRewardedVideoAd = ready;
        if (ready) {
            veltraSdk.ready.insert(veltra.RewardVideoPlacement);
        }
    }

    void ReachReviveScreen() {
        LoadGameplay();
        game().PlayingGame();
        game().Revive();
        RunSeconds(0.55);
        ASSERT_TRUE(Shown(ui().reviveUI));
    }

    adstest::FakeVeltraSdk veltraSdk;
};

TEST_F(ReviveTest, CountdownEmptiesOverTheWaitAndThenEndsTheRun) {
    LoadGameplay();
    game().PlayingGame();
    game().Revive();
    RunSeconds(0.45);
    EXPECT_FALSE(Shown(ui().reviveUI));
    RunSeconds(0.1);
    ASSERT_TRUE(Shown(ui().reviveUI));
    RunSeconds(2.0);
    EXPECT_NEAR(ui().reviveCoverImg->fillAmount, 0.5f, 0.03f);
    RunSeconds(1.85);
    EXPECT_EQ(Count(GameState::GameOver), 0);
    RunSeconds(0.15);
    EXPECT_EQ(Count(GameState::GameOver), 1);
    EXPECT_FALSE(Shown(ui().reviveUI));
    EXPECT_NEAR(ui().reviveCoverImg->fillAmount, 0.0f, 1e-5f);
}

TEST_F(ReviveTest, CountdownWithNoWaitEndsTheRunOnItsFirstStep) {
    LoadGameplay();
    game().reviveWaitTime = 0.0f;
    game().Revive();
    RunSeconds(0.55);
    EXPECT_EQ(Count(GameState::GameOver), 1);
    EXPECT_FALSE(Shown(ui().reviveUI));
}

struct LastFrameCase {
    const char* name;
    const char* button;
    bool videoReady;
    int gameOvers;  // GameOver calls, counted by the music they stop
    friend void PrintTo(const LastFrameCase& c, std::ostream* os) { *os << c.name; }
};

class LastFramePressTest : public ReviveTest,
                           public ::testing::WithParamInterface<LastFrameCase> {};

// The player decides on the very frame the time runs out: the button wins, and the run ends
// only as that button says (once for skip, not at all while a video plays).
TEST_P(LastFramePressTest, ButtonPressedAsTheTimeRunsOutDecides) {
    const LastFrameCase& c = GetParam();
    ReachReviveScreen();
    MakeVideoReady(c.videoReady);
    RunSeconds(1.0);               // "no thanks" has come
    game().reviveWaitTime = 0.0f;  // the countdown's next step finds its time up
    Tap(c.button);
    EXPECT_FALSE(Shown(ui().reviveUI));
    RunSeconds(1.0);
    EXPECT_EQ(Count(GameState::GameOver), c.gameOvers);
    EXPECT_EQ(MusicStops(), c.gameOvers);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LastFramePressTest,
                         ::testing::Values(LastFrameCase{"ReviveWithVideo", "ReviveBtn", true, 0},
                                           LastFrameCase{"Skip", "SkipBtn", false, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ReviveTest, ReviveWithAVideoLeavesTheRunToTheVideo) {
    ReachReviveScreen();
    MakeVideoReady(true);
    Tap("ReviveBtn");
    EXPECT_TRUE(ui().IsWatchAdToContinue());
    EXPECT_EQ(veltraSdk.shown.size(), 1u);
    RunSeconds(5.0);  // the countdown ended with the screen: it never ends the run
    EXPECT_EQ(states.back(), GameState::Revive);

    ui().FreeCoinsBtn();
    EXPECT_FALSE(ui().IsWatchAdToContinue());
    EXPECT_FALSE(Shown(ui().freeCoinsBtn));
}

struct NoVideoCase {
    const char* name;
    bool withAdManager;
    friend void PrintTo(const NoVideoCase& c, std::ostream* os) { *os << c.name; }
};

class NoVideoTest : public ReviveTest, public ::testing::WithParamInterface<NoVideoCase> {};

// With no network to show a video nothing would ever end the offer: the run ends as if skipped.
TEST_P(NoVideoTest, ReviveWithoutAVideoEndsTheRunAsIfSkipped) {
    content.withAdManager = GetParam().withAdManager;
    ReachReviveScreen();
    Tap("ReviveBtn");
    EXPECT_TRUE(ui().IsWatchAdToContinue());
    EXPECT_EQ(Count(GameState::GameOver), 1);
    RunSeconds(0.6);
    EXPECT_TRUE(Shown(ui().restartBtn));
    RunSeconds(4.0);
    EXPECT_EQ(MusicStops(), 1);
}

INSTANTIATE_TEST_SUITE_P(Networks, NoVideoTest,
                         ::testing::Values(NoVideoCase{"NoneReady", true},
                                           NoVideoCase{"NoAdManager", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScreensTest, GameOverFormComesHalfASecondLaterWithTheHighestLevel) {
    prefs->SetInt(Tessaro::StateManager::HIGHESTSTATE, 12);
    LoadGameplay();
    game().PlayingGame();
    game().GameOver();
    RunSeconds(0.45);
    EXPECT_TRUE(Shown(ui().gameplayUI));
    EXPECT_FALSE(Shown(ui().highestStateTxt));
    RunSeconds(0.1);
    EXPECT_FALSE(Shown(ui().gameplayUI));
    EXPECT_TRUE(Shown(ui().gameOverUI));
    EXPECT_EQ(ui().highestStateTxt->text, "HIGHEST LEVEL: 12");
    EXPECT_FALSE(Shown(ui().gameNameTxt));
    EXPECT_FALSE(Shown(ui().playBtn));
    for (const auto* shown :
         {&ui().restartBtn, &ui().shareBtn, &ui().cycleAdBtn, &ui().colorAdBtn}) {
        EXPECT_TRUE(Shown(*shown)) << (*shown)->name();
    }
    EXPECT_TRUE(Shown(ui().dailyRewardBtn));
    EXPECT_FLOAT_EQ(ui().horizontalLayoutGroup->spacing, UIManager::kGameOverRowSpacing);

    // The row fits the screen: every button of the game-over form can be pressed.
    RunSeconds(3.5);
    for (const char* name : {"cycleAdBtn", "shareBtn", "restartBtn", "dailyRewardBtn", "colorAdBtn",
                             "SettingBtn", "CharacterBtn", "RateAppBtn", "FacebookShareBtn"}) {
        const eng::GameObject* object = engine.scene().Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(uiSystem.CanPress(*object->GetComponent<eng::Button>()).pressable) << name;
    }
    Tap("cycleAdBtn");
    Tap("restartBtn");
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened.front(), ui().cycleAdUrl);
    const int loads = engine.sceneLoadCount();
    RunSeconds(0.4);
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
    EXPECT_EQ(engine.activeSceneName(), "Gameplay");
}

// After a run the form tells how far it went, beside the best ever, and the coins there are to
// spend, though the run's level has gone back to 0 by then.
TEST_F(ScreensTest, GameOverFormTellsTheRunsLevelBesideTheHighestAndTheCoins) {
    struct Case {
        int runLevel;
        int highest;
        int coins;
        const char* level;
        const char* best;
        const char* coinCount;
    };
    const Case cases[] = {
        {7, 12, 340, "LEVEL: 7", "HIGHEST LEVEL: 12", "340"},
        {12, 12, 0, "LEVEL: 12", "HIGHEST LEVEL: 12", "0"},
        {1, 1, 1234567, "LEVEL: 1", "HIGHEST LEVEL: 1", "1234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        prefs->SetInt(Tessaro::StateManager::HIGHESTSTATE, c.highest);
        LoadGameplay();
        wallet().SetCoins(c.coins);
        game().PlayingGame();
        progress().ResetState();
        progress().AddState(c.runLevel);
        game().GameOver();
        RunSeconds(0.6);
        ASSERT_TRUE(Shown(ui().highestStateTxt));
        EXPECT_EQ(progress().CurrentState(), 0);
        EXPECT_TRUE(Shown(ui().runStateTxt));
        EXPECT_EQ(ui().runStateTxt->text, c.level);
        EXPECT_EQ(ui().highestStateTxt->text, c.best);
        EXPECT_TRUE(Shown(ui().menuCoinUI));
        EXPECT_EQ(ui().menuCoinsTxt->text, c.coinCount);
    }
}

enum class Picture { Missing, Unreadable, Captured };

struct ScreenshotCase {
    const char* name;
    Picture picture;
    friend void PrintTo(const ScreenshotCase& c, std::ostream* os) { *os << c.name; }
};

class ScreenshotTest : public ScreensTest, public ::testing::WithParamInterface<ScreenshotCase> {};

// The game-over form shows the last failed run's picture, or no picture when there is none to
// read; it never shows an empty frame.
TEST_P(ScreenshotTest, GameOverPictureIsTheScreenshotOrNothing) {
    LoadGameplay();
    const std::filesystem::path path = folder.Path() / "screenshot.png";
    if (GetParam().picture == Picture::Unreadable) {
        std::ofstream(path) << "not a picture";
    } else if (GetParam().picture == Picture::Captured) {
        renderer.RequestCapture(path.string());
        engine.Frame();
        ASSERT_TRUE(std::filesystem::exists(path));
    }
    share().screenshotName = path.string();
    share().CreateScreenshot();
    game().GameOver();
    RunSeconds(0.6);
    const bool expected = GetParam().picture == Picture::Captured;
    EXPECT_EQ(Shown(ui().shareImage), expected);
    EXPECT_EQ(ui().shareImage->texture().Valid(), expected);
    if (expected) {
        EXPECT_TRUE(ui().shareImage->ownsTexture());
        EXPECT_GT(ui().shareImage->texture().width, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ScreenshotTest,
                         ::testing::Values(ScreenshotCase{"Missing", Picture::Missing},
                                           ScreenshotCase{"Unreadable", Picture::Unreadable},
                                           ScreenshotCase{"Captured", Picture::Captured}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScreensTest, PanelFadesOutWhenPlayBeginsAndInBeforeTheReload) {
    LoadGameplay();
    EXPECT_FALSE(Shown(ui().gameplayPanel));  // the title form shows the level behind it
    game().GameOver();
    LoadGameplay();
    ASSERT_TRUE(Shown(ui().gameplayPanel));  // a reload starts dark
    EXPECT_FLOAT_EQ(ui().gameplayPanel->color.a, 1.0f);
    game().PlayingGame();
    RunSeconds(0.5);
    EXPECT_NEAR(ui().gameplayPanel->color.a, 0.5f, 0.03f);
    RunSeconds(0.55);
    EXPECT_FALSE(Shown(ui().gameplayPanel));

    const int loads = engine.sceneLoadCount();
    game().FinishState();
    RunSeconds(1.45);
    EXPECT_FALSE(Shown(ui().gameplayPanel));
    RunSeconds(0.55);
    EXPECT_TRUE(Shown(ui().gameplayPanel));
    EXPECT_NEAR(ui().gameplayPanel->color.a, 0.5f, 0.03f);
    RunSeconds(0.45);
    EXPECT_EQ(engine.sceneLoadCount(), loads);
    RunSeconds(0.2);
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
    EXPECT_EQ(engine.activeSceneName(), "Gameplay");
    // The reloaded scene carries on into play, dark until its panel fades out.
    EXPECT_TRUE(Shown(ui().gameplayUI));
    EXPECT_FLOAT_EQ(ui().gameplayPanel->color.a, 1.0f);
}

TEST_F(ScreensTest, MenuHiddenForARewardComesBackAfterThreeSecondsEvenIfItWasHidden) {
    LoadGameplay();
    game().PlayingGame();
    ASSERT_FALSE(Shown(ui().gameOverUI));
    ui().DisableGameOverUI();
    RunSeconds(2.9);
    EXPECT_FALSE(Shown(ui().gameOverUI));
    RunSeconds(0.2);
    EXPECT_TRUE(Shown(ui().gameOverUI));
}

}  // namespace
}  // namespace screenstest
