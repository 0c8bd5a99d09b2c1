// The third network's wrapper: readiness from the SDK's callbacks, shows only of what the SDK
// reports ready, and what a finished rewarded placement or an error means for a failed run.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "src/ads/VeltraAds.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using ads::VeltraShowResult;

// The scene's own third-network wrapper, given its placements before its first frame.
class VeltraAdsTest : public AdsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.LoadScene("Gameplay"));
        engine.Frame();
        veltra = VeltraAds::Instance();
        ASSERT_NE(veltra, nullptr);
        veltra->videoPlacement = "video";
        veltra->RewardVideoPlacement = "rewardedVideo";
    }
    // The network reports the rewarded placement ready.
    void MakeRewardedReady() {
        veltraSdk.ready.insert("rewardedVideo");
        veltra->OnVeltraAdsReady("rewardedVideo");
    }
    // ... and the wrapper shows it.
    void ShowRewarded() {
        MakeRewardedReady();
        ASSERT_TRUE(veltra->ShowRewardedAd());
    }
    void ShowIfNotShown() {
        if (veltraSdk.shown.empty()) {
            ASSERT_TRUE(veltra->ShowRewardedAd());
        }
    }

    VeltraAds* veltra = nullptr;
};

TEST_F(VeltraAdsTest, FirstFrameListensBeforeItStartsTheSdk) {
    ASSERT_GE(veltraSdk.calls.size(), 2u);
    EXPECT_EQ(veltraSdk.calls[0], "AddListener");
    EXPECT_EQ(veltraSdk.calls[1].rfind("Initialize", 0), 0u);
    EXPECT_EQ(veltraSdk.listener, veltra);
}

TEST_F(VeltraAdsTest, AReadyPlacementSetsItsOwnFlagAndAnyOtherIdTheVideoFlag) {
    struct Case {
        const char* id;
        bool video;
        bool rewarded;
    };
    for (const Case& c : {Case{"rewardedVideo", false, true}, Case{"video", true, false},
                          Case{"somethingElse", true, false}}) {
        veltra->isloadedVideoAd = veltra->isloadedRewardedVideoAd = false;
        veltra->OnVeltraAdsReady(c.id);
        EXPECT_EQ(veltra->isloadedVideoAd, c.video) << c.id;
        EXPECT_EQ(veltra->isloadedRewardedVideoAd, c.rewarded) << c.id;
    }
}

TEST_F(VeltraAdsTest, AShowIsReportedOnlyWhenTheSdkReallyShowedThePlacement) {
    // The wrapper's flag says ready, the SDK does not: nothing may be counted as shown.
    veltra->OnVeltraAdsReady("rewardedVideo");
    veltra->OnVeltraAdsReady("video");
    EXPECT_FALSE(veltra->ShowRewardedAd());
    EXPECT_FALSE(veltra->ShowVideoAd());
    EXPECT_TRUE(veltraSdk.shown.empty());

    veltraSdk.ready = {"video", "rewardedVideo"};
    EXPECT_TRUE(veltra->ShowVideoAd());
    EXPECT_TRUE(veltra->ShowRewardedAd());
    EXPECT_EQ(veltraSdk.shown, (std::vector<std::string>{"video", "rewardedVideo"}));
    // Showing does not clear the flags; the finish does.
    EXPECT_TRUE(veltra->isloadedVideoAd);
    EXPECT_TRUE(veltra->isloadedRewardedVideoAd);
}

struct FinishCase {
    const char* name;
    VeltraShowResult result;
    bool askedFromReviveScreen;
    GameState after;
    friend void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }
};

class RewardedFinishTest : public VeltraAdsTest,
                           public ::testing::WithParamInterface<FinishCase> {};

TEST_P(RewardedFinishTest, TheOutcomeContinuesOrEndsTheRunAndClearsTheFlag) {
    const FinishCase& c = GetParam();
    ReachRevive();
    if (c.askedFromReviveScreen) {
        PressRevive([this] { MakeRewardedReady(); }, [this] { ShowIfNotShown(); });
    } else {
        ShowRewarded();
    }
    const int knives = game().knifeCount;
    veltra->OnVeltraAdsDidFinish("rewardedVideo", c.result);
    EXPECT_EQ(game().GetGameState(), c.after);
    EXPECT_EQ(game().knifeCount, knives + (c.after == GameState::Playing ? 1 : 0));
    EXPECT_EQ(game().IsRevived(), c.after == GameState::Playing);
    EXPECT_FALSE(veltra->isloadedRewardedVideoAd);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedFinishTest,
    ::testing::Values(
        FinishCase{"FinishedFromRevive", VeltraShowResult::Finished, true, GameState::Playing},
        FinishCase{"FinishedElsewhere", VeltraShowResult::Finished, false, GameState::Playing},
        FinishCase{"SkippedFromRevive", VeltraShowResult::Skipped, true, GameState::GameOver},
        FinishCase{"FailedFromRevive", VeltraShowResult::Failed, true, GameState::GameOver},
        FinishCase{"SkippedElsewhere", VeltraShowResult::Skipped, false, GameState::Revive}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(VeltraAdsTest, AFinishedPlainVideoClearsOnlyItsFlag) {
    veltra->OnVeltraAdsReady("video");
    veltra->OnVeltraAdsReady("rewardedVideo");
    veltra->OnVeltraAdsDidFinish("video", VeltraShowResult::Finished);
    EXPECT_FALSE(veltra->isloadedVideoAd);
    EXPECT_TRUE(veltra->isloadedRewardedVideoAd);
}

TEST_F(VeltraAdsTest, AnErrorClearsBothFlagsAndLogsWithoutTheMessage) {
    veltra->OnVeltraAdsReady("video");
    veltra->OnVeltraAdsReady("rewardedVideo");
    const std::size_t mark = LogMark();
    veltra->OnVeltraAdsDidError("placement broke");
    EXPECT_FALSE(veltra->isloadedVideoAd);
    EXPECT_FALSE(veltra->isloadedRewardedVideoAd);
    EXPECT_EQ(LogSince(mark), std::vector<std::string>{"OnVeltraDidError"});
    veltra->OnVeltraAdsDidStart("video");
    EXPECT_TRUE(Logged("OnveltraAdDidStart"));
}

// After the revive button, an error while the rewarded video plays would leave the run in
// Revive with nothing on screen; an error while no rewarded video of this network plays must
// not end a run that another network's video is reviving.
TEST_F(VeltraAdsTest, AnErrorWhileTheRewardedVideoShowsEndsARunWaitingForIt) {
    ReachRevive();
    PressRevive([this] { MakeRewardedReady(); }, [this] { ShowIfNotShown(); });
    veltra->OnVeltraAdsDidError("video stopped");
    EXPECT_EQ(game().GetGameState(), GameState::GameOver);
}

TEST_F(VeltraAdsTest, AnErrorWhileNothingOfThisNetworkShowsLeavesTheRunWaiting) {
    // The first network's video revives this run.
    FacebookAds& facebook = AddFacebook();
    ReachRevive();
    PressRevive([&] { facebookSdk.Loaded(NewestRewarded()); },
                [&] {
                    if (facebookSdk[NewestRewarded()].shows == 0) {
                        ASSERT_TRUE(facebook.ShowRewardedVideo());
                    }
                });
    veltra->OnVeltraAdsDidError("not ready");
    EXPECT_EQ(game().GetGameState(), GameState::Revive);
}

// A rewarded video that finishes after its run has already gone on (or in a scene without a
// game manager) must not revive or end anything.
TEST_F(VeltraAdsTest, ALateRewardOutsideReviveChangesNoRun) {
    game().PlayingGame();
    const int knives = game().knifeCount;
    ShowRewarded();
    veltra->OnVeltraAdsDidFinish("rewardedVideo", VeltraShowResult::Finished);
    EXPECT_EQ(game().knifeCount, knives);
    EXPECT_FALSE(game().IsRevived());

    engine.scene().Destroy(game().gameObject());
    engine.Frame();
    ASSERT_EQ(GameManager::Instance(), nullptr);
    ShowRewarded();
    veltra->OnVeltraAdsDidFinish("rewardedVideo", VeltraShowResult::Skipped);
    EXPECT_FALSE(veltra->isloadedRewardedVideoAd);
}

TEST_F(VeltraAdsTest, ADestroyedWrapperIsNoLongerTheSdksListener) {
    auto& second = engine.scene().CreateObject("SecondVeltra").AddComponent<VeltraAds>();
    engine.Frame();
    EXPECT_EQ(VeltraAds::Instance(), veltra);  // the first keeps Instance
    EXPECT_EQ(veltraSdk.listener, &second);
    engine.scene().Destroy(second.gameObject());
    engine.Frame();
    EXPECT_EQ(veltraSdk.listener, nullptr);
}

}  // namespace
}  // namespace adstest
