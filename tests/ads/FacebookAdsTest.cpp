// The first network's wrapper: its start, the per-load reward record, the banner's place on
// screen, the interstitial and rewarded video closes, and the ad screen that goes away
// without a close.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "src/ads/FacebookAds.h"
#include "src/ads/VeltraAds.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using Kind = FakeFacebookSdk::Kind;
using ads::FacebookBannerPosition;

// Drives one wrapper in the loaded gameplay scene by firing the callbacks it subscribed with the
// fake SDK, by hand and in the order each case needs. Results are read from the fake's records,
// the game state and the log. Ad objects are reached by handle, and a close or a new load makes
// another object, so a test that still needs the old one takes its handle first. The rewarded
// cases bring a run to Revive before the video shows, because what a close does depends on whether
// the run is waiting for it.
class FacebookAdsTest : public AdsTest {
protected:
    void SetUp() override {
        // The scene comes first: AddFacebook creates its object in the current scene and runs the
        // frame that starts the wrapper.
        LoadGameplay();
        facebook = &AddFacebook();
    }
    ads::AdHandle Newest(Kind kind) const { return facebookSdk.Newest(kind); }
    // The rewarded video is loaded, then the player asked for it from the revive screen (or
    // not) and it is on screen.
    void ShowRewardedVideo(bool fromReviveScreen) {
        ReachRevive();
        const auto show = [this] {
            // The ad manager may already have shown the video when it loaded. Asking again would
            // then return false, since a show spends the loaded flag, and the assertion would fail
            // for no good reason.
            if (facebookSdk[Newest(Kind::Rewarded)].shows == 0) {
                ASSERT_TRUE(facebook->ShowRewardedVideo());
            }
        };
        if (fromReviveScreen) {
            // The load is passed as the ready step because PressRevive needs a video available
            // before it presses the button.
            PressRevive([this] { facebookSdk.Loaded(Newest(Kind::Rewarded)); }, show);
        } else {
            facebookSdk.Loaded(Newest(Kind::Rewarded));
            show();
        }
    }

    FacebookAds* facebook = nullptr;
};

TEST_F(FacebookAdsTest, FirstFrameStartsTheSdkAndLoadsTheInterstitialAndTheRewardedVideo) {
    // SetUp has already run the wrapper's first frame, so these are the results of its start.
    EXPECT_EQ(facebookSdk.initializations, 1);
    // With no stored preference the SDK is still given a prefix once, as an empty string.
    EXPECT_EQ(facebookSdk.urlPrefixes, std::vector<std::string>{""});
    // The preference is read, never created.
    EXPECT_FALSE(prefs->HasKey("URL_PREFIX"));
    ASSERT_TRUE(Newest(Kind::Interstitial));
    ASSERT_TRUE(Newest(Kind::Rewarded));
    EXPECT_EQ(facebookSdk[Newest(Kind::Interstitial)].placement, "interstitial");
    EXPECT_TRUE(facebookSdk[Newest(Kind::Rewarded)].loading);
    EXPECT_EQ(facebookSdk[Newest(Kind::Rewarded)].owner.get(), &facebook->gameObject());
    EXPECT_FALSE(Newest(Kind::Banner));  // the ad manager asks for the banner
    EXPECT_EQ(FacebookAds::Instance(), facebook);
}

TEST_F(FacebookAdsTest, TheStoredUrlPrefixGoesToTheSdk) {
    // The shared fake was started in SetUp, and a wrapper that finds its SDK started does not
    // start it again. A fresh one lets the second wrapper go through a full start.
    FakeFacebookSdk fresh;
    engine.Services().Register<ads::FacebookSdk>(&fresh);
    prefs->SetString("URL_PREFIX", "staging");
    AddFacebook();
    EXPECT_EQ(fresh.urlPrefixes, std::vector<std::string>{"staging"});
    // The fresh fake is a local and dies with this body, so the shared one is registered again
    // before the fixture is torn down.
    engine.Services().Register<ads::FacebookSdk>(&facebookSdk);
}

TEST_F(FacebookAdsTest, ASecondWrapperFindsTheSdkStartedAndLoadsNothing) {
    // Counted before the second wrapper gets its first frame, so that a load of any kind would
    // show as a larger table.
    const std::size_t objects = facebookSdk.ads.size();
    auto& second = AddFacebook();
    EXPECT_EQ(facebookSdk.initializations, 1);
    EXPECT_EQ(facebookSdk.ads.size(), objects);
    EXPECT_EQ(FacebookAds::Instance(), facebook);
    EXPECT_NE(&second, facebook);
}

TEST_F(FacebookAdsTest, AnEmptyPlacementSkipsOnlyItsFirstLoad) {
    FakeFacebookSdk fresh;
    engine.Services().Register<ads::FacebookSdk>(&fresh);
    // The interstitial id is left at its empty default, and only the rewarded one is set before
    // the first frame.
    auto& wrapper = engine.scene().CreateObject("Empty").AddComponent<FacebookAds>();
    wrapper.FB_rewardedId = "rewarded";
    engine.Frame();
    EXPECT_EQ(fresh.Count(Kind::Interstitial), 0);
    EXPECT_EQ(fresh.Count(Kind::Rewarded), 1);
    wrapper.RequestIntrestitial();  // a later request still makes one, with the empty id
    ASSERT_EQ(fresh.Count(Kind::Interstitial), 1);
    EXPECT_EQ(fresh[fresh.Newest(Kind::Interstitial)].placement, "");
    // The wrapper is destroyed and a frame run while its own fake is still registered and alive;
    // only then does the shared fake return.
    engine.scene().Destroy(wrapper.gameObject());
    engine.Frame();
    engine.Services().Register<ads::FacebookSdk>(&facebookSdk);
}

// One way of closing a rewarded video and the state expected after it. A completed video puts the
// run back in Playing wherever it was asked for. An early close ends the run only if the player
// asked from the revive screen; otherwise the run stays in Revive.
struct CloseCase {
    const char* name;
    bool completed;
    bool fromReviveScreen;
    GameState after;
    // GoogleTest finds this overload by argument lookup and prints the case's name in a failure
    // instead of its raw bytes.
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};

class RewardedCloseTest : public FacebookAdsTest,
                          public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RewardedCloseTest, TheCloseLogsDisposesDecidesAndLoadsTheNextVideo) {
    const CloseCase& c = GetParam();
    ShowRewardedVideo(c.fromReviveScreen);
    // Taken before the close, which loads another video and so changes what Newest returns.
    const ads::AdHandle shown = Newest(Kind::Rewarded);
    EXPECT_FALSE(facebook->IsLoadedRewardedAd());
    const int knives = game().knifeCount;
    const std::size_t mark = LogMark();
    // Completion has to arrive before the close, because the close is where the wrapper decides
    // between reward and none.
    if (c.completed) {
        facebookSdk[shown].rewarded.complete();
    }
    facebookSdk[shown].rewarded.didClose();

    std::vector<std::string> expected;
    if (c.completed) {
        expected.push_back("Player is rewarded");
    }
    expected.push_back("Rewarded video ad did close.");
    // LogSince leaves out the ad manager's state and gate lines, so the comparison can be exact
    // although the close also changes the game state.
    EXPECT_EQ(LogSince(mark), expected);
    EXPECT_TRUE(facebookSdk[shown].disposed);
    EXPECT_EQ(game().GetGameState(), c.after);
    // A reward is worth one knife: a run with 0 left goes on with 1, and the two early closes
    // leave the count as it was.
    EXPECT_EQ(game().knifeCount, knives + (c.after == GameState::Playing ? 1 : 0));
    // The next video is on its way, with a reward record of its own.
    const ads::AdHandle next = Newest(Kind::Rewarded);
    ASSERT_NE(next, shown);
    EXPECT_TRUE(facebookSdk[next].loading);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, RewardedCloseTest,
    ::testing::Values(CloseCase{"CompletedFromRevive", true, true, GameState::Playing},
                      CloseCase{"CompletedElsewhere", true, false, GameState::Playing},
                      CloseCase{"EarlyFromRevive", false, true, GameState::GameOver},
                      CloseCase{"EarlyElsewhere", false, false, GameState::Revive}),
    [](const auto& p) { return std::string(p.param.name); });

// The reward belongs to the load that earned it: the next video, closed early from the
// revive screen, ends the run.
TEST_F(FacebookAdsTest, ARewardEarnedOnceDoesNotCarryOverToTheNextVideo) {
    ShowRewardedVideo(true);
    facebookSdk[Newest(Kind::Rewarded)].rewarded.complete();
    facebookSdk[Newest(Kind::Rewarded)].rewarded.didClose();
    ASSERT_EQ(game().GetGameState(), GameState::Playing);

    // The close left the run in Playing, so it can fail again directly. The wait is the one
    // ReachRevive uses for the revive screen to come up.
    game().Revive();
    RunSeconds(0.55);
    PressRevive([this] { facebookSdk.Loaded(Newest(Kind::Rewarded)); },
                [this] {
                    if (facebookSdk[Newest(Kind::Rewarded)].shows == 0) {
                        ASSERT_TRUE(facebook->ShowRewardedVideo());
                    }
                });
    // No completion is fired for this second video. If the first one's reward were still on
    // record, the run would return to Playing instead of ending.
    facebookSdk[Newest(Kind::Rewarded)].rewarded.didClose();
    EXPECT_EQ(game().GetGameState(), GameState::GameOver);
}

// There is no completed member here: in both cases the video is neither finished nor closed, so no
// reward is due and only the place it was asked from matters.
struct DestroyedCase {
    const char* name;
    bool fromReviveScreen;
    GameState after;
    friend void PrintTo(const DestroyedCase& c, std::ostream* os) { *os << c.name; }
};

class ScreenDestroyedTest : public FacebookAdsTest,
                            public ::testing::WithParamInterface<DestroyedCase> {};

// Without a close the run would wait in Revive with nothing on screen.
TEST_P(ScreenDestroyedTest, ARewardedScreenGoneWithoutACloseLogsAndEndsOnlyARunWaitingForIt) {
    const DestroyedCase& c = GetParam();
    ShowRewardedVideo(c.fromReviveScreen);
    const ads::AdHandle shown = Newest(Kind::Rewarded);
    const std::size_t mark = LogMark();
    // Neither complete nor didClose comes before this, so the wrapper sees a screen that vanished
    // in the middle of the video.
    facebookSdk[shown].rewarded.screenDestroyed();
    EXPECT_EQ(LogSince(mark), (std::vector<std::string>{
                                  "Rewarded video activity destroyed without being closed first.",
                                  "Game should resume. User should not get a reward."}));
    // Asked for from the revive screen, the run was waiting for this video and ends. Elsewhere it
    // was not, and stays in Revive.
    EXPECT_EQ(game().GetGameState(), c.after);
    EXPECT_EQ(Newest(Kind::Rewarded), shown);  // no new video is loaded here
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenDestroyedTest,
                         ::testing::Values(DestroyedCase{"FromRevive", true, GameState::GameOver},
                                           DestroyedCase{"Elsewhere", false, GameState::Revive}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FacebookAdsTest, AScreenDestroyedAfterItsCloseSaysNothing) {
    ShowRewardedVideo(false);
    const ads::AdHandle shown = Newest(Kind::Rewarded);
    facebookSdk[shown].rewarded.didClose();
    const std::size_t mark = LogMark();
    // The fake keeps a closed ad's callbacks, so the late event can still be raised through the
    // old handle.
    facebookSdk[shown].rewarded.screenDestroyed();
    EXPECT_TRUE(LogSince(mark).empty());
}

TEST_F(FacebookAdsTest, AShowIsReportedOnlyWhenTheSdkReallyShowedTheAd) {
    // The flag was set by a video that a newer load has replaced; the SDK has not loaded the
    // newer one, so nothing shows and the caller must know.
    facebookSdk.Loaded(Newest(Kind::Rewarded));
    facebook->LoadRewardedVideo();
    // Starting a newer load does not clear the flag, so the wrapper still reports a video although
    // its current ad object has not loaded.
    EXPECT_TRUE(facebook->IsLoadedRewardedAd());
    // The show reaches the SDK and is turned down, and the flag is cleared all the same. The
    // second attempt below therefore stops at the flag.
    EXPECT_FALSE(facebook->ShowRewardedVideo());
    EXPECT_FALSE(facebook->IsLoadedRewardedAd());
    EXPECT_FALSE(facebook->ShowRewardedVideo());  // nothing loaded: nothing asked of the SDK

    facebookSdk.Loaded(Newest(Kind::Interstitial));
    // The interstitial follows the same rule: the flag outlives the replaced ad, and the failed
    // show clears it.
    facebook->RequestIntrestitial();
    EXPECT_TRUE(facebook->isLoadedIntrestitial);
    EXPECT_FALSE(facebook->ShowInterstitial());
    EXPECT_FALSE(facebook->isLoadedIntrestitial);
}

TEST_F(FacebookAdsTest, AReplacedAdsLateCallbacksOnlyLog) {
    // Both handles are taken before the new loads, as Newest would return the replacements
    // afterwards.
    const ads::AdHandle oldVideo = Newest(Kind::Rewarded);
    const ads::AdHandle oldInterstitial = Newest(Kind::Interstitial);
    facebook->LoadRewardedVideo();
    facebook->RequestIntrestitial();
    facebookSdk.Loaded(oldVideo);
    facebookSdk.Loaded(oldInterstitial);
    EXPECT_TRUE(Logged("RewardedVideo ad loaded."));
    EXPECT_TRUE(Logged("Interstitial ad loaded."));
    // The loaded lines are written for replaced ads too, but the flags stay down because the ads
    // now held by the wrapper have not loaded.
    EXPECT_FALSE(facebook->IsLoadedRewardedAd());
    EXPECT_FALSE(facebook->isLoadedIntrestitial);

    ReachRevive();
    VeltraAds& veltra = *VeltraAds::Instance();  // another network's video is asked for ...
    PressRevive(
        [&] {
            veltra.RewardVideoPlacement = "rewardedVideo";
            // The fake's own readiness is set before the event, so that a show asked for in
            // response to the event already finds the placement ready.
            veltraSdk.ready.insert("rewardedVideo");
            veltra.OnVeltraAdsReady("rewardedVideo");
        },
        [&] {
            if (veltraSdk.shown.empty()) {
                ASSERT_TRUE(veltra.ShowRewardedAd());
            }
        });
    // Counted once the other video is on screen, so the check at the end covers only what the late
    // close does.
    const std::size_t objects = facebookSdk.ads.size();
    // The old video was never completed. Taken for the current one, this close would count as an
    // early close from the revive screen and end the run.
    facebookSdk[oldVideo].rewarded.didClose();
    EXPECT_EQ(game().GetGameState(), GameState::Revive);  // ... and not ended by this one
    EXPECT_EQ(facebookSdk.ads.size(), objects);
}

TEST_F(FacebookAdsTest, AFailedLoadLogsTheMessageAndLeavesTheFlags) {
    facebookSdk.Loaded(Newest(Kind::Rewarded));
    facebook->LoadRewardedVideo();
    facebookSdk[Newest(Kind::Rewarded)].rewarded.didFail("No fill");
    facebookSdk[Newest(Kind::Interstitial)].interstitial.didFail("Network Error");
    EXPECT_TRUE(Logged("RewardedVideo ad failed to load with error: No fill"));
    EXPECT_TRUE(Logged("Interstitial ad failed to load with error: Network Error"));
    // The flag came from the first video. The failure of the second does not take it down, so only
    // a show attempt will find out that nothing is ready.
    EXPECT_TRUE(facebook->IsLoadedRewardedAd());
}

TEST_F(FacebookAdsTest, AnInterstitialCloseDisposesItAndRequestsTheNext) {
    // Kept because the close replaces this interstitial, and the checks below need both the old
    // one and its successor.
    const ads::AdHandle first = Newest(Kind::Interstitial);
    facebookSdk.Loaded(first);
    ASSERT_TRUE(facebook->ShowInterstitial());
    facebookSdk[first].interstitial.impression();
    facebookSdk[first].interstitial.clicked();
    facebookSdk[first].interstitial.didClose();
    facebookSdk[first].interstitial.screenDestroyed();  // after a close: nothing to say
    for (const char* line : {"Interstitial ad logged impression.", "Interstitial ad clicked.",
                             "Interstitial ad did close."}) {
        EXPECT_TRUE(Logged(line)) << line;
    }
    // Logged searches the whole log for the exact line, so this covers everything since the scene
    // loaded, not just the time after the close.
    EXPECT_FALSE(Logged("Interstitial activity destroyed without being closed first."));
    EXPECT_TRUE(facebookSdk[first].disposed);
    EXPECT_NE(Newest(Kind::Interstitial), first);
    EXPECT_TRUE(facebookSdk[Newest(Kind::Interstitial)].loading);
}

TEST_F(FacebookAdsTest, AnInterstitialScreenGoneWithoutACloseSaysTheGameShouldResume) {
    const ads::AdHandle first = Newest(Kind::Interstitial);
    facebookSdk.Loaded(first);
    ASSERT_TRUE(facebook->ShowInterstitial());
    // Marked after the show, so the two expected lines are all that the vanished screen itself
    // adds.
    const std::size_t mark = LogMark();
    facebookSdk[first].interstitial.screenDestroyed();
    EXPECT_EQ(LogSince(mark), (std::vector<std::string>{
                                  "Interstitial activity destroyed without being closed first.",
                                  "Game should resume."}));
}

TEST_F(FacebookAdsTest, ALoadedBannerShowsAtTheTopAndMovesToTheCustomSpotWhenTheScreenTurns) {
    facebook->ShowBanner();  // none loaded: this loads one
    const ads::AdHandle banner = Newest(Kind::Banner);
    ASSERT_TRUE(banner);
    EXPECT_EQ(facebookSdk.bannerHeight, 50);
    EXPECT_TRUE(facebookSdk.bannerShows.empty());
    // The load callback is what puts the banner on screen: ShowBanner only started the load, and
    // no show was recorded until now.
    facebookSdk.Loaded(banner);
    EXPECT_TRUE(facebook->isBannerloaded);
    ASSERT_EQ(facebookSdk.bannerShows.size(), 1u);
    EXPECT_EQ(facebookSdk.bannerShows[0].position, FacebookBannerPosition::Top);

    // Nothing tells the wrapper about the turn. It notices the new orientation during the next
    // frame and shows the banner again at the custom position, 100 down.
    presenter.orientation = ads::ScreenOrientation::Landscape;
    engine.Frame();
    ASSERT_EQ(facebookSdk.bannerShows.size(), 2u);
    EXPECT_EQ(facebookSdk.bannerShows[1].position, FacebookBannerPosition::Custom);
    EXPECT_EQ(facebookSdk.bannerShows[1].customY, 100.0f);
    engine.Frame();  // no further turn, no further move
    EXPECT_EQ(facebookSdk.bannerShows.size(), 2u);
}

TEST_F(FacebookAdsTest, AFailedBannerClearsItsFlagAndHidingReplacesIt) {
    facebook->ShowBanner();
    facebookSdk.Loaded(Newest(Kind::Banner));
    // Hiding destroys the loaded banner and starts loading another at once, so the flag is down
    // until that one loads.
    facebook->HideBanner();
    EXPECT_TRUE(Logged("AdViewTest was destroyed!"));
    EXPECT_FALSE(facebook->isBannerloaded);
    const ads::AdHandle fresh = Newest(Kind::Banner);
    EXPECT_TRUE(facebookSdk[fresh].loading);
    // The failure is raised on the replacement, not on the destroyed banner, and the flag stays
    // down after it.
    facebookSdk[fresh].banner.didFail("No fill");
    EXPECT_TRUE(Logged("Banner failed to load with error: No fill"));
    EXPECT_FALSE(facebook->isBannerloaded);
}

}  // namespace
}  // namespace adstest
