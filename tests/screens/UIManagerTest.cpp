/*
 * Drives the UI manager through the headless play scene and checks which widgets are shown, what
 * their labels say and what the buttons set off. A test usually fills `content` or the preference
 * store, loads "Gameplay", then acts by a tap, a direct handler call or a raised game state.
 * Screen changes made by a state are checked at once, while the coin, sound and reward widgets are
 * written during a frame, so a frame has to pass before they are read. Loading must come first,
 * because ui(), game() and the other accessors dereference instances that the scene creates.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

using namespace std::chrono_literals;

// With no run ended yet, loading leads to the title form, and the widgets that belong to the end
// of a run stay hidden.
TEST_F(ScreensTest, FirstSceneOfTheAppShowsTheTitleForm) {
    LoadGameplay();
    EXPECT_TRUE(Shown(ui().gameOverUI));
    EXPECT_TRUE(Shown(ui().playBtn));
    EXPECT_TRUE(Shown(ui().gameNameTxt));
    EXPECT_FALSE(Shown(ui().gameplayUI));
    EXPECT_FALSE(Shown(ui().reviveUI));
    for (const auto* hidden : {&ui().restartBtn, &ui().shareBtn, &ui().cycleAdBtn, &ui().colorAdBtn,
                               &ui().freeCoinsBtn}) {
        EXPECT_FALSE(Shown(*hidden)) << (*hidden)->name();
    }
    EXPECT_FALSE(Shown(ui().dailyRewardBtn));
    EXPECT_FALSE(Shown(ui().shareImage));
    EXPECT_FALSE(Shown(ui().highestStateTxt));
    EXPECT_FALSE(Shown(ui().runStateTxt));
    EXPECT_FALSE(Shown(ui().menuCoinUI));
    EXPECT_FLOAT_EQ(ui().horizontalLayoutGroup->spacing, UIManager::kTitleRowSpacing);
    // A Prepare changes nothing on screen.
    GameManager::GameStateChanged.Raise(GameState::Prepare);
    // Checked with no frame in between, so this covers what the handlers do during Raise() itself.
    EXPECT_TRUE(Shown(ui().gameOverUI));
    EXPECT_FALSE(Shown(ui().gameplayUI));
}

TEST_F(ScreensTest, PlayButtonStartsTheRunWithTheClickSound) {
    LoadGameplay();
    RunSeconds(3.5);  // the services column has slid in; the row is laid out
    Tap("playBtn");
    EXPECT_EQ(states.back(), GameState::Playing);
    EXPECT_FALSE(Shown(ui().gameOverUI));
    EXPECT_TRUE(Shown(ui().gameplayUI));
    // Calling front() on an empty list is undefined, so the test stops here if no sound was asked
    // for.
    ASSERT_FALSE(sound()->requests().empty());
    // Compares addresses, so it must be the manager's own button sound, and being first means
    // nothing was requested before the click.
    EXPECT_EQ(sound()->requests().front().sound, &sound()->button);
}

struct LevelLabelCase {
    const char* name;
    int currentState;
    int storedHighest;  // 0: nothing stored
    const char* label;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const LevelLabelCase& c, std::ostream* os) { *os << c.name; }
};

class LevelLabelTest : public ScreensTest, public ::testing::WithParamInterface<LevelLabelCase> {};

// The header takes the running level when there is one, else the stored best, else 1: level 7 with
// best 12 reads 7, level 0 with best 12 reads 12, and 0 with nothing stored reads 1.
TEST_P(LevelLabelTest, NormalLevelHeaderNamesTheLevel) {
    const LevelLabelCase& c = GetParam();
    if (c.storedHighest > 0) {
        prefs->SetInt(Tessaro::StateManager::HIGHESTSTATE, c.storedHighest);
    }
    LoadGameplay();
    // Resetting first makes the sum below exactly the case's level, whatever level the scene
    // started with.
    progress().ResetState();
    progress().AddState(c.currentState);
    // Raised on the event itself and not through PlayingGame(), so the header is tested on its
    // answer to Playing alone.
    GameManager::GameStateChanged.Raise(GameState::Playing);
    EXPECT_EQ(ui().stateTxt->text, c.label);
    EXPECT_TRUE(Shown(ui().stateUI));
    EXPECT_TRUE(Shown(ui().coinUI));
    EXPECT_FALSE(Shown(ui().bossFightUI));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLabelTest,
                         ::testing::Values(LevelLabelCase{"NoLevelNothingStored", 0, 0, "LEVEL: 1"},
                                           LevelLabelCase{"NoLevelFallsBackToTheBest", 0, 12,
                                                          "LEVEL: 12"},
                                           LevelLabelCase{"RunningLevel", 7, 12, "LEVEL: 7"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScreensTest, BossLevelShowsTheUpperCasedBossNameInsteadOfLevelAndCoins) {
    // Matches the FinishedState of 5 in the fixture's boss entry, which makes this run a boss
    // level. Both fields must be set before loading, since the scene builder reads them then.
    content.testingBossState = 5;
    content.bossName = "Ember the Hot";
    LoadGameplay();
    game().PlayingGame();
    EXPECT_EQ(ui().bossNameTxt->text, "EMBER THE HOT");
    EXPECT_TRUE(Shown(ui().bossFightUI));
    EXPECT_TRUE(Shown(ui().bossFightUI1));
    // No frame has run since play began, so the entrance animation must still be going.
    EXPECT_TRUE(ui().bossFightUI1->GetComponent<eng::Tween>()->IsPlaying("show"));
    EXPECT_FALSE(Shown(ui().stateUI));
    EXPECT_FALSE(Shown(ui().coinUI));
}

TEST_F(ScreensTest, EveryFrameWritesTheWalletAndFollowsTheSoundSwitches) {
    content.initialCoins = 120;
    LoadGameplay();
    engine.Frame();
    EXPECT_EQ(ui().coinsTxt->text, "420");  // with the first launch's gift of 300
    wallet().AddCoins(35);
    engine.Frame();
    // 120 initial coins and the 300 gift make 420, and 35 more make 455.
    EXPECT_EQ(ui().coinsTxt->text, "455");

    EXPECT_TRUE(Shown(ui().soundOnBtn));
    EXPECT_FALSE(Shown(ui().soundOffBtn));
    EXPECT_TRUE(Shown(ui().musicOnBtn));
    ui().ToggleSound();
    ui().ToggleMusic();
    // The switches change the setting; the on and off buttons are swapped when the next frame
    // reads it.
    engine.Frame();
    EXPECT_FALSE(Shown(ui().soundOnBtn));
    EXPECT_TRUE(Shown(ui().soundOffBtn));
    EXPECT_FALSE(Shown(ui().musicOnBtn));
    EXPECT_TRUE(Shown(ui().musicOffBtn));
}

TEST_F(ScreensTest, DailyRewardLabelShowsGrapOrTheCountdownWithoutLeadingZeros) {
    LoadGameplay();
    engine.Frame();  // a fresh install: the reward is due
    EXPECT_EQ(ui().dailyRewardText->text, "Grap");
    EXPECT_TRUE(ui().dailyRewardBtn->interactable);

    // Half a second to spare for the frame that passes before the label is written.
    daily().SetTimeUntilNextReward(5h + 9s + 500ms);
    // One frame of 1/60 s leaves about 9.48 s, which is cut down to 9. Without the spare half
    // second it would be about 8.98 and read 8. The empty minutes field stays as a single 0.
    engine.Frame();
    EXPECT_EQ(ui().dailyRewardText->text, "5:0:9");
    EXPECT_FALSE(ui().dailyRewardBtn->interactable);

    daily().SetTimeUntilNextReward(1h + 2min + 3s + 500ms);
    engine.Frame();
    EXPECT_EQ(ui().dailyRewardText->text, "1:2:3");
}

// After quiet frames the header still follows the store: switches and reward moments written
// straight to it (not through the managers) show in the next frame, and a countdown keeps
// running on a store that does not change.
TEST_F(ScreensTest, TheHeaderFollowsWritesStraightToTheStoreAndTheClockAfterQuietFrames) {
    using Tessaro::DailyRewardManager;
    using Tessaro::SoundManager;
    LoadGameplay();
    daily().SetTimeUntilNextReward(2h);
    // Lets the manager write a moment two hours ahead and keeps its text, so a later step can put
    // a well-formed value into the store by hand. Deleting the key then makes the reward due
    // again.
    const std::string moment = prefs->GetString(DailyRewardManager::NextRewardTimePPK);
    prefs->DeleteKey(DailyRewardManager::NextRewardTimePPK);
    struct Step {
        const char* what;
        std::function<void()> change;
        double seconds;  // played after the change
        std::function<void()> expect;
    };
    // The steps share one scene and must run in this order: the fourth removes what the third
    // wrote, and the last waits out the countdown that the fifth began. That one starts at 3.5 s
    // and has about 2.48 s left after one frame and one second, hence "0:0:2".
    const Step steps[] = {
        {"the music switched off in the store",
         [&] { prefs->SetInt(SoundManager::MUSIC_PREF_KEY, SoundManager::MUSIC_OFF); }, 0.0,
         [&] {
             EXPECT_TRUE(Shown(ui().musicOffBtn));
             EXPECT_FALSE(Shown(ui().musicOnBtn));
         }},
        {"the sound muted in the store",
         [&] { prefs->SetInt(SoundManager::MUTE_PREF_KEY, SoundManager::MUTED); }, 0.0,
         [&] {
             EXPECT_TRUE(Shown(ui().soundOffBtn));
             EXPECT_FALSE(Shown(ui().soundOnBtn));
         }},
        {"a reward moment written to the store",
         [&] { prefs->SetString(DailyRewardManager::NextRewardTimePPK, moment); }, 0.0,
         [&] {
             EXPECT_NE(ui().dailyRewardText->text, "Grap");
             EXPECT_FALSE(ui().dailyRewardBtn->interactable);
         }},
        {"the reward moment taken out of the store",
         [&] { prefs->DeleteKey(DailyRewardManager::NextRewardTimePPK); }, 0.0,
         [&] {
             EXPECT_EQ(ui().dailyRewardText->text, "Grap");
             EXPECT_TRUE(ui().dailyRewardBtn->interactable);
         }},
        {"a countdown left to run", [&] { daily().SetTimeUntilNextReward(3s + 500ms); }, 1.0,
         [&] { EXPECT_EQ(ui().dailyRewardText->text, "0:0:2"); }},
        {"a countdown run out", [] {}, 3.0,
         [&] {
             EXPECT_EQ(ui().dailyRewardText->text, "Grap");
             EXPECT_TRUE(ui().dailyRewardBtn->interactable);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        RunSeconds(0.5);  // quiet frames
        step.change();
        engine.Frame();
        // Zero seconds comes to zero frames, so those steps are judged after the single frame
        // above.
        RunSeconds(step.seconds);
        step.expect();
    }
}

// RoundedReward() is static and needs no scene, so this is a plain test. A draw of 54 pays 50 and
// 99 pays 95, while 50 and 100 are already multiples and stay as they are.
TEST(RewardAmountTest, DrawIsRoundedDownToAMultipleOfFive) {
    for (const auto& [draw, paid] : {std::pair{54, 50}, {100, 100}, {99, 95}, {52, 50}, {50, 50}}) {
        EXPECT_EQ(UIManager::RoundedReward(draw), paid) << draw;
    }
}

TEST_F(ScreensTest, ClaimingTheDailyRewardHidesTheMenuAndPaysARoundedAmount) {
    LoadGameplay();
    game().GameOver();
    RunSeconds(1.0);
    ASSERT_TRUE(Shown(ui().dailyRewardBtn));
    // Taken after loading, so coins granted at launch do not count as part of the reward.
    const int before = wallet().Coins();
    const std::string noMoment = prefs->GetString(Tessaro::DailyRewardManager::NextRewardTimePPK);
    Tap("dailyRewardBtn");
    EXPECT_FALSE(Shown(ui().gameOverUI));
    // The claim stored the next reward moment.
    const std::string next = prefs->GetString(Tessaro::DailyRewardManager::NextRewardTimePPK);
    EXPECT_NE(next, noMoment);
    // Half a second, then one coin a frame: at most 100 frames.
    RunSeconds(2.3);
    // The wait is 138 frames, enough for the 30 of the delay and the 100 of the largest reward, so
    // payment has finished by now.
    const int paid = wallet().Coins() - before;
    EXPECT_GE(paid, 50);
    EXPECT_LE(paid, 100);
    EXPECT_EQ(paid % 5, 0);
    // With the tap's own frame this comes to about 2.8 s since the claim; the next wait takes it
    // to about 3.1 s, across the three seconds after which the menu returns.
    RunSeconds(0.5);
    EXPECT_FALSE(Shown(ui().gameOverUI));
    RunSeconds(0.3);
    EXPECT_TRUE(Shown(ui().gameOverUI));
    // Not due any more: greyed, and a click that still arrives pays nothing.
    EXPECT_FALSE(ui().dailyRewardBtn->interactable);
    // Calls the handler directly, past the greyed button, so the handler itself must refuse. A
    // second claim would show up as more coins or as a changed reward moment.
    ui().DailyRewardBtn();
    RunSeconds(1.0);
    EXPECT_EQ(wallet().Coins() - before, paid);
    EXPECT_EQ(prefs->GetString(Tessaro::DailyRewardManager::NextRewardTimePPK), next);
}

TEST_F(ScreensTest, EveryRewardCoinNotYetPaidIsKeptInTheStoreUntilItIsPaid) {
    LoadGameplay();
    game().GameOver();
    RunSeconds(1.0);
    const int before = wallet().Coins();
    Tap("dailyRewardBtn");
    // Once the key is gone this has to read as 0, or the sum in the loop would no longer match.
    const auto unpaid = [this] {
        return prefs->GetInt(Tessaro::DailyRewardManager::UnpaidRewardPPK);
    };
    // Read while the opening delay still runs, so no coin has been paid and this is the whole
    // claim.
    const int claimed = unpaid();
    EXPECT_GE(claimed, 50);
    // Half a second, then one coin a frame: at every frame the wallet and the store's
    // remainder add up to the claim.
    for (int frame = 0; frame < 180; ++frame) {
        // If the claim were 75, then after ten coins the wallet is up 10 and the store holds 65.
        // Taking a coin from one side without adding it to the other in the same frame would break
        // the sum. The check comes before the frame, so frame 0 covers the claim itself, and 180
        // frames outlast the longest payment.
        ASSERT_EQ(wallet().Coins() - before + unpaid(), claimed) << "frame " << frame;
        engine.Frame();
    }
    EXPECT_EQ(wallet().Coins() - before, claimed);
    // The finished debt is removed, not left behind as a stored 0.
    EXPECT_FALSE(prefs->HasKey(Tessaro::DailyRewardManager::UnpaidRewardPPK));
}

struct IconCase {
    int knifeCount;
    int disabled;  // the first icons that wear the disable colour
};

class KnifeIconTest : public ScreensTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(KnifeIconTest, LastIconsAreTheKnivesStillToThrow) {
    LoadGameplay();
    eng::GameObject& icons = *ui().knifeCountUI;
    // Eight icons, as many as the fixture's boss has knives. The checks below read children 0 to
    // 7, so these have to be the container's first children.
    for (int i = 0; i < 8; ++i) {
        engine.scene().Instantiate(*game().knifeImgTemplate, &icons);
    }
    const eng::Color off{0.2f, 0.2f, 0.2f, 1.0f};
    const eng::Color on = eng::Color::White();
    ui().UpdateKnifesImg(GetParam().knifeCount, off, on);
    for (int i = 0; i < 8; ++i) {
        const auto* image = icons.transform()
                                .GetChild(static_cast<std::size_t>(i))
                                .gameObject()
                                .GetComponent<eng::Image>();
        // Icons are used up from the front: with 3 of 8 knives left, icons 0 to 4 are dimmed and 5
        // to 7 stay white.
        EXPECT_EQ(image->color, i < GetParam().disabled ? off : on) << "icon " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, KnifeIconTest,
                         ::testing::Values(IconCase{8, 0}, IconCase{3, 5}, IconCase{0, 8}));

// Taps the buttons by object name, so each press also has to pass the UI system's own check that
// the button can be reached.
TEST_F(ScreensTest, ButtonsWithoutAFieldReachTheirHandlers) {
    LoadGameplay();
    RunSeconds(3.5);
    Tap("RateAppBtn");
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened.front(), share().AppUrl());
    Tap("FacebookShareBtn");
    ASSERT_EQ(browser.opened.size(), 2u);
    EXPECT_EQ(browser.opened.back(), share().FacebookLink());
    Tap("TwitterShareBtn");
    ASSERT_EQ(browser.opened.size(), 3u);
    EXPECT_EQ(browser.opened.back(), share().TwitterLink());

    // Settings swaps the services column for the settings column, and back.
    Tap("SettingBtn");
    EXPECT_EQ(ui().servicesAnim->currentState(), "servicesBtns_Hide");
    EXPECT_EQ(ui().settingAnim->currentState(), "settingBtns_Show");
    // Gives the settings column time to slide in; Tap() fails on a button that cannot be pressed
    // yet.
    RunSeconds(0.5);
    Tap("soundOnBtn");
    EXPECT_TRUE(sound()->IsMuted());
    Tap("BackBtn");
    EXPECT_EQ(ui().settingAnim->currentState(), "settingBtns_Hide");
    EXPECT_EQ(ui().servicesAnim->currentState(), "servicesBtns_Show");
}

TEST_F(ScreensTest, BackFromTheShopShowsTheTitleFormUntilARunHasEnded) {
    // The shop button loads a scene by this name, so one must be registered before the tap; a
    // single object is enough for it.
    engine.RegisterScene("Character", [](eng::Scene& scene) { scene.CreateObject("Shop"); });
    LoadGameplay();
    RunSeconds(3.5);
    Tap("CharacterBtn");
    RunSeconds(0.6);
    EXPECT_EQ(engine.activeSceneName(), "Character");
    LoadGameplay();
    EXPECT_TRUE(Shown(ui().playBtn));
    EXPECT_FALSE(Shown(ui().gameplayUI));

    // That a run has ended is remembered across the load, though the scene and its UI manager are
    // built anew, so this time play comes up without the title form.
    game().GameOver();
    LoadGameplay();
    EXPECT_TRUE(Shown(ui().gameplayUI));
    EXPECT_FALSE(Shown(ui().gameOverUI));
}

TEST_F(ScreensTest, NewestUIManagerWinsAndClearsInstanceWhenDestroyed) {
    LoadGameplay();
    eng::Ref<eng::GameObject> first = &ui().gameObject();
    auto& second = engine.scene().CreateObject("UIManager2").AddComponent<UIManager>();
    // The older manager's object is gone as soon as the second component is added, with no frame
    // in between.
    EXPECT_FALSE(first);
    EXPECT_EQ(UIManager::Instance(), &second);
    engine.scene().DestroyImmediate(second.gameObject());
    EXPECT_EQ(UIManager::Instance(), nullptr);
    // Nothing is subscribed any more: a state change reaches no screen.
    GameManager::GameStateChanged.Raise(GameState::Revive);
    // Longer than the half second the revive screen waits before it appears, so a leftover
    // subscription would have had time to show it.
    RunSeconds(1.0);
    EXPECT_EQ(engine.scene().Find("reviveUI"), nullptr);
}

}  // namespace
}  // namespace screenstest
