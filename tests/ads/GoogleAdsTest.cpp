// The second network's wrapper: its start, the request every load carries, the interstitial
// and rewarded closes, and the events it receives on the SDK's thread running only when the
// main loop drains them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "src/ads/GoogleAds.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using Kind = FakeGoogleSdk::Kind;

// Builds the play scene with the wrapper added but its SDK start still unreported, so each test
// picks the moment by calling Started() or raising initDone itself. A raised event is only queued;
// the following engine.Frame() runs its handler, which is why results are checked after a frame.
class GoogleAdsTest : public AdsTest {
protected:
    void SetUp() override {
        LoadGameplay();
        google = &AddGoogle();
    }
    // The SDK reports its start from its thread; the next frame handles it.
    void Started() {
        // Fails here with a clear cause if the wrapper never handed its start callback to the SDK;
        // the assertion leaves only this helper, not the test.
        ASSERT_TRUE(googleSdk.initDone);
        FakeGoogleSdk::Raise(googleSdk.initDone);
        engine.Frame();
    }
    ads::AdHandle Newest(Kind kind) const { return googleSdk.Newest(kind); }
    void LoadRewarded() {
        googleSdk.Loaded(Newest(Kind::Rewarded));
        engine.Frame();
    }
    // Leaves a rewarded ad shown over a run that is at Revive. With fromReviveScreen the ad is
    // asked for through the revive press; otherwise the wrapper is called directly, and the run is
    // not waiting for the ad's close.
    void ShowRewarded(bool fromReviveScreen) {
        ReachRevive();
        const auto show = [this] {
            // The press may already have shown the ad, so the wrapper is called only while the
            // count is 0; otherwise the ad could be shown twice.
            if (googleSdk[Newest(Kind::Rewarded)].shows == 0) {
                ASSERT_TRUE(google->ShowRewardedAd());
            }
        };
        if (fromReviveScreen) {
            PressRevive([this] { LoadRewarded(); }, show);
        } else {
            LoadRewarded();
            show();
        }
    }

    GoogleAds* google = nullptr;
};

TEST_F(GoogleAdsTest, NothingLoadsUntilTheSdkHasStartedAndThenBothFormatsDo) {
    EXPECT_EQ(googleSdk.initializations, 1);
    EXPECT_TRUE(googleSdk.ads.empty());
    EXPECT_FALSE(google->interstitial);  // none yet, and counted as not loaded
    EXPECT_FALSE(google->IsloadedRewardedAd());

    FakeGoogleSdk::Raise(googleSdk.initDone);
    EXPECT_TRUE(googleSdk.ads.empty());  // raised on the SDK's thread: only queued
    const std::size_t mark = LogMark();
    engine.Frame();
    EXPECT_EQ(LogSince(mark), std::vector<std::string>{"google ads Intilization occurd"});
    ASSERT_TRUE(Newest(Kind::Interstitial));
    ASSERT_TRUE(Newest(Kind::Rewarded));
    EXPECT_EQ(googleSdk[Newest(Kind::Interstitial)].unitId,
              "ca-app-pub-0000000000000000/0000000002");
    EXPECT_EQ(googleSdk[Newest(Kind::Rewarded)].loads.size(), 1u);
}

TEST_F(GoogleAdsTest, TestModeUsesTheTestIdentifiersAndEveryRequestCarriesTheSameTargeting) {
    for (const bool testMode : {false, true}) {
        FakeGoogleSdk fresh;
        engine.Services().Register<ads::GoogleSdk>(&fresh);
        GoogleAds& wrapper = AddGoogle(testMode);
        FakeGoogleSdk::Raise(fresh.initDone);
        engine.Frame();
        const auto& rewarded = fresh[fresh.Newest(Kind::Rewarded)];
        EXPECT_EQ(rewarded.unitId, testMode ? "ca-app-pub-1111111111111111/3333333333"
                                            : "ca-app-pub-0000000000000000/0000000003");
        EXPECT_EQ(wrapper.appId, testMode ? "ca-app-pub-1111111111111111~1111111111"
                                          : "ca-app-pub-0000000000000000~0000000001");
        ASSERT_EQ(rewarded.loads.size(), 1u);
        const ads::GoogleAdRequest& r = rewarded.loads[0];
        EXPECT_EQ(r.testDevices, std::vector<std::string>{"0123456789ABCDEF0123456789ABCDEF"});
        EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
        // The child-directed setting must be sent explicitly as false, not left unset, which is
        // why both the flag and its value are checked.
        EXPECT_TRUE(r.childDirectedSet);
        EXPECT_FALSE(r.childDirected);
        EXPECT_EQ(r.extras,
                  (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
        // fresh ends with this pass, so the wrapper using it is destroyed and a frame run first.
        engine.scene().Destroy(wrapper.gameObject());
        engine.Frame();
    }
    // The last fake registered was local to the loop and is gone, so the fixture's own is put back
    // before teardown.
    engine.Services().Register<ads::GoogleSdk>(&googleSdk);
}

// The component is added without any identifiers. The start is still handled and logged, but
// neither format creates an ad object.
TEST_F(GoogleAdsTest, EmptyIdentifiersSkipTheirFirstLoad) {
    FakeGoogleSdk fresh;
    engine.Services().Register<ads::GoogleSdk>(&fresh);
    eng::GameObject& object = engine.scene().CreateObject("Bare");
    object.AddComponent<GoogleAds>();
    engine.Frame();
    FakeGoogleSdk::Raise(fresh.initDone);
    engine.Frame();
    EXPECT_TRUE(fresh.ads.empty());
    EXPECT_TRUE(Logged("google ads Intilization occurd"));
    engine.scene().Destroy(object);
    engine.Frame();
    engine.Services().Register<ads::GoogleSdk>(&googleSdk);
}

// Two reads in one step agree, and "loaded" is never seen before its log line.
TEST_F(GoogleAdsTest, LoadedStatesChangeOnlyWhenTheMainLoopDrainsTheEvents) {
    Started();
    googleSdk.Loaded(Newest(Kind::Rewarded));
    googleSdk.Loaded(Newest(Kind::Interstitial));
    // The wrapper answers from the events it has handled, not by asking the SDK, so both stay
    // false although the SDK has finished loading.
    EXPECT_FALSE(google->IsloadedRewardedAd());
    EXPECT_FALSE(google->interstitial->IsLoaded());
    EXPECT_FALSE(Logged("HandleRewardedAdLoaded event received"));
    engine.Frame();
    EXPECT_TRUE(google->IsloadedRewardedAd());
    EXPECT_TRUE(google->interstitial->IsLoaded());
    EXPECT_TRUE(Logged("HandleRewardedAdLoaded event received"));
    EXPECT_TRUE(Logged("HandleInterstitialLoaded event received"));
}

// One way a shown rewarded ad can close. A reward gives Playing wherever the ad came from; without
// one, the run ends only if the revive screen was waiting (GameOver), and otherwise stays at
// Revive.
struct CloseCase {
    const char* name;
    bool earned;
    bool fromReviveScreen;
    GameState after;
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};

class GoogleRewardedCloseTest : public GoogleAdsTest,
                                public ::testing::WithParamInterface<CloseCase> {};

TEST_P(GoogleRewardedCloseTest, TheCloseDecidesClearsTheRewardAndRequestsTheNextAd) {
    const CloseCase& c = GetParam();
    Started();
    ShowRewarded(c.fromReviveScreen);
    // Taken before the close, since handling the close makes a newer rewarded ad and Newest()
    // would then return that one.
    const ads::AdHandle shown = Newest(Kind::Rewarded);
    const int knives = game().knifeCount;
    if (c.earned) {
        // The reward goes into the queue ahead of the close, because the close is where the run is
        // decided.
        FakeGoogleSdk::Raise(googleSdk[shown].rewarded.earnedReward);
    }
    FakeGoogleSdk::Raise(googleSdk[shown].rewarded.closed);
    EXPECT_EQ(game().GetGameState(), GameState::Revive);  // nothing before the drain
    engine.Frame();
    EXPECT_TRUE(Logged("HandleRewardedAdClosed event received"));
    EXPECT_EQ(game().GetGameState(), c.after);
    // A continued run gets exactly one extra knife: with 5 before, Playing expects 6 and the other
    // outcomes 5.
    EXPECT_EQ(game().knifeCount, knives + (c.after == GameState::Playing ? 1 : 0));
    const ads::AdHandle next = Newest(Kind::Rewarded);
    ASSERT_NE(next, shown);
    EXPECT_FALSE(googleSdk[shown].destroyed);  // the old rewarded ad is kept
    EXPECT_EQ(googleSdk[next].loads.size(), 1u);

    // The reward was the shown ad's: the next one closed early from the revive screen ends
    // the run.
    if (c.after == GameState::Playing) {
        game().Revive();
        RunSeconds(0.55);
        // No reward is raised this time, so only one left over from the first ad could keep the
        // run going; GameOver shows it was cleared.
        PressRevive([this] { LoadRewarded(); },
                    [this] {
                        if (googleSdk[Newest(Kind::Rewarded)].shows == 0) {
                            ASSERT_TRUE(google->ShowRewardedAd());
                        }
                    });
        FakeGoogleSdk::Raise(googleSdk[Newest(Kind::Rewarded)].rewarded.closed);
        engine.Frame();
        EXPECT_EQ(game().GetGameState(), GameState::GameOver);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Closes, GoogleRewardedCloseTest,
    ::testing::Values(CloseCase{"EarnedFromRevive", true, true, GameState::Playing},
                      CloseCase{"EarnedElsewhere", true, false, GameState::Playing},
                      CloseCase{"EarlyFromRevive", false, true, GameState::GameOver},
                      CloseCase{"EarlyElsewhere", false, false, GameState::Revive}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GoogleAdsTest, ARewardedAdThatFailsToShowEndsOnlyARunWaitingForIt) {
    for (const bool fromReviveScreen : {false, true}) {
        Started();
        ShowRewarded(fromReviveScreen);
        // failedToShow takes a message while Raise() is given a call without arguments, so
        // std::bind packs a copy of the callback with its text.
        FakeGoogleSdk::Raise(
            std::bind(googleSdk[Newest(Kind::Rewarded)].rewarded.failedToShow, "Ad expired"));
        engine.Frame();
        EXPECT_TRUE(Logged("HandleRewardedAdFailedToShow event received with message: Ad expired"));
        EXPECT_EQ(game().GetGameState(),
                  fromReviveScreen ? GameState::GameOver : GameState::Revive);
        // The first pass ends at GameOver; going back to play lets the second reach Revive from a
        // running game.
        game().PlayingGame();
    }
}

TEST_F(GoogleAdsTest, AShowIsReportedOnlyWhenTheSdkReallyShowedTheAd) {
    Started();
    LoadRewarded();
    googleSdk[Newest(Kind::Rewarded)].loaded = false;  // the SDK no longer has it
    // No event told the wrapper of the loss, so it still says loaded until the failed show
    // corrects it.
    EXPECT_TRUE(google->IsloadedRewardedAd());
    EXPECT_FALSE(google->ShowRewardedAd());
    EXPECT_FALSE(google->IsloadedRewardedAd());

    const std::size_t objects = googleSdk.ads.size();
    EXPECT_FALSE(google->ShowRewardedAd());  // not loaded: logs and asks for a new one
    EXPECT_TRUE(Logged("Rewarded ad is not ready yet"));
    EXPECT_EQ(googleSdk.ads.size(), objects + 1);
}

TEST_F(GoogleAdsTest, AnInterstitialNotReadyIsReplacedAndAClosedOneRequestsTheNext) {
    Started();
    const ads::AdHandle first = Newest(Kind::Interstitial);
    FakeGoogleSdk::Raise(
        std::bind(googleSdk[first].interstitial.failedToLoad, std::string("No fill")));
    engine.Frame();
    EXPECT_TRUE(Logged("HandleInterstitialFailedToLoad event received with message: No fill"));
    // A show without a loaded ad returns false but also replaces the ad: the first object is
    // destroyed and a new one requested for next time.
    EXPECT_FALSE(google->ShowInterstitial());
    EXPECT_TRUE(Logged("Interstitial is not ready yet"));
    EXPECT_TRUE(googleSdk[first].destroyed);  // the old interstitial goes

    const ads::AdHandle second = Newest(Kind::Interstitial);
    ASSERT_NE(second, first);
    googleSdk.Loaded(second);
    engine.Frame();
    EXPECT_TRUE(google->ShowInterstitial());
    // Three events wait for one frame and must be handled in the order raised. As they are also
    // the last three log lines, requesting the next interstitial after the close adds no line.
    FakeGoogleSdk::Raise(googleSdk[second].interstitial.opening);
    FakeGoogleSdk::Raise(googleSdk[second].interstitial.leftApplication);
    FakeGoogleSdk::Raise(googleSdk[second].interstitial.closed);
    engine.Frame();
    const std::vector<std::string> tail(engine.log().lines().end() - 3, engine.log().lines().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"HandleInterstitialOpened event received",
                                              "HandleInterstitialLeftApplication event received",
                                              "HandleInterstitialClosed event received"}));
    EXPECT_TRUE(googleSdk[second].destroyed);
    EXPECT_NE(Newest(Kind::Interstitial), second);
}

TEST_F(GoogleAdsTest, AReplacedAdsLateEventsOnlyLog) {
    Started();
    const ads::AdHandle old = Newest(Kind::Rewarded);
    // The replacement makes old a stale handle whose callbacks can still fire. Its events must
    // neither mark the wrapper as loaded nor request another ad, as those of the current ad would.
    google->RequestRewardedVideoAds();
    googleSdk.Loaded(old);
    FakeGoogleSdk::Raise(googleSdk[old].rewarded.earnedReward);
    FakeGoogleSdk::Raise(googleSdk[old].rewarded.closed);
    const std::size_t objects = googleSdk.ads.size();
    engine.Frame();
    EXPECT_TRUE(Logged("HandleRewardedAdLoaded event received"));
    EXPECT_TRUE(Logged("HandleRewardedAdClosed event received"));
    EXPECT_FALSE(google->IsloadedRewardedAd());
    EXPECT_EQ(googleSdk.ads.size(), objects);  // no new request from a replaced ad
}

TEST_F(GoogleAdsTest, EventsForADestroyedWrapperAreDropped) {
    Started();
    const ads::AdHandle rewarded = Newest(Kind::Rewarded);
    engine.scene().Destroy(google->gameObject());
    engine.Frame();
    // Marked after the destroying frame, so lines from the teardown itself are not counted. google
    // points to a destroyed component from here on and must not be used.
    const std::size_t mark = LogMark();
    googleSdk.Loaded(rewarded);
    FakeGoogleSdk::Raise(googleSdk[rewarded].rewarded.closed);
    engine.Frame();
    EXPECT_TRUE(LogSince(mark).empty());
}

TEST_F(GoogleAdsTest, TheBannerCanBeRequestedAndHiddenThoughTheGameNeverAsks) {
    EXPECT_FALSE(google->isloadedBanner());
    EXPECT_TRUE(Logged("banner view is not loaded"));
    // No Started() is needed: the banner object is made even before the start has been reported.
    google->RequestBanner(ads::GoogleAdPosition::Top);
    const ads::AdHandle banner = Newest(Kind::Banner);
    googleSdk.Loaded(banner);
    engine.Frame();
    EXPECT_TRUE(google->isBannerLoaded);
    EXPECT_TRUE(Logged("HandleAdLoaded event received"));
    FakeGoogleSdk::Raise(googleSdk[banner].banner.closed);
    engine.Frame();
    EXPECT_FALSE(google->isBannerLoaded);
    // isloadedBanner() answers true although isBannerLoaded has just become false, so the two are
    // not interchangeable; the call also logs its answer.
    EXPECT_TRUE(google->isloadedBanner());
    EXPECT_TRUE(Logged("banner view is loaded"));
    google->HideBanner();
    EXPECT_TRUE(googleSdk[banner].destroyed);
}

}  // namespace
}  // namespace adstest
