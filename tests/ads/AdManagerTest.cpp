// The ad manager: its first frame and the banner check, the "StateChanged" line on every state,
// the interstitial at a game over behind its 30-second gate and the networks it falls back on,
// and the rewarded video's network order with the loads that follow each fallback. Seen through
// the fake SDKs behind the game's own wrappers.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "src/ads/AdManager.h"
#include "src/ads/FacebookAds.h"
#include "src/ads/GoogleAds.h"
#include "src/ads/InternetReachability.h"
#include "src/ads/VeltraAds.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using Kind = FakeFacebookSdk::Kind;

class FixedReachability final : public InternetReachability {
public:
    bool IsInternetReachable() const override { return reachable; }
    bool reachable = true;
};

// The play scene with the first and third networks started, then an ad manager whose first
// frame finds them.
class AdManagerTest : public AdsTest {
protected:
    void SetUp() override {
        engine.Services().Register<InternetReachability>(&reachability);
        content.withAdManager = false;
        LoadGameplay();
        facebook = &AddFacebook();
        google = &AddGoogle();
        FakeGoogleSdk::Raise(googleSdk.initDone);  // the second network has started
        engine.Frame();
        veltra = VeltraAds::Instance();
        mark = LogMark();
        manager = &engine.scene().CreateObject("AdManager").AddComponent<AdManager>();
        engine.Frame();
    }
    void TearDown() override { engine.Services().Unregister<InternetReachability>(); }

    ads::AdHandle Newest(Kind kind) const { return facebookSdk.Newest(kind); }
    using GoogleKind = FakeGoogleSdk::Kind;
    int GoogleShows() {
        int n = 0;
        for (const auto& [id, ad] : googleSdk.ads) {
            n += ad.shows;
        }
        return n;
    }
    void GoogleLoaded(GoogleKind kind) {
        googleSdk.Loaded(googleSdk.Newest(kind));
        engine.Frame();
    }
    std::vector<std::string> Lines(std::string_view prefix) {
        std::vector<std::string> found;
        for (std::size_t i = mark; i < engine.log().lines().size(); ++i) {
            if (engine.log().lines()[i].starts_with(prefix)) {
                found.push_back(engine.log().lines()[i]);
            }
        }
        return found;
    }
    // The network's SDK reports the placement ready, and its wrapper has heard so.
    void VeltraReady(const std::string& placement) {
        veltraSdk.ready.insert(placement);
        veltraSdk.listener->OnVeltraAdsReady(placement);
    }
    int FacebookShows() {
        int n = 0;
        for (const auto& [id, ad] : facebookSdk.ads) {
            n += ad.shows;
        }
        return n;
    }
    void EndRun() {
        game().PlayingGame();
        game().GameOver();
    }

    FixedReachability reachability;
    FacebookAds* facebook = nullptr;
    GoogleAds* google = nullptr;
    VeltraAds* veltra = nullptr;
    AdManager* manager = nullptr;
    std::size_t mark = 0;
};

TEST_F(AdManagerTest, TheFirstFrameLoadsTheFirstNetworksBannerAndOpensTheGate) {
    EXPECT_EQ(facebookSdk.Count(Kind::Banner), 1);
    EXPECT_TRUE(facebookSdk[Newest(Kind::Banner)].loading);
    EXPECT_TRUE(manager->InterstitialGateOpen());
    EXPECT_FALSE(manager->InternetNotAvailable());
    EXPECT_TRUE(Lines("internet").empty());
}

TEST_F(AdManagerTest, NoInternetIsLoggedAndAdsAreStillAskedFor) {
    reachability.reachable = false;
    mark = LogMark();
    engine.scene().DestroyImmediate(manager->gameObject());
    engine.scene().CreateObject("AdManager").AddComponent<AdManager>();
    engine.Frame();
    EXPECT_EQ(Lines("internet"), std::vector<std::string>{"internet not avilable"});
    EXPECT_TRUE(AdManager::Instance()->InternetNotAvailable());
    EXPECT_TRUE(AdManager::Instance()->InterstitialGateOpen());
}

// Every state is logged, not only the game over, with the state's name right after the word.
TEST_F(AdManagerTest, EveryStateChangeIsLogged) {
    game().PlayingGame();
    game().Revive();
    game().GameOver();
    EXPECT_EQ(Lines("StateChanged"),
              (std::vector<std::string>{"StateChangedPlaying", "StateChangedRevive",
                                        "StateChangedGameOver"}));
    EXPECT_EQ(manager->Intrestitialcounter, 1);
}

struct BannerCase {
    const char* name;
    double loadedAfter;  // seconds after the first frame; below 0: never
    int checksLogged;    // in 200 seconds
    int bannerLoads;     // banner views made in that time
    const char* facebookLine;
    friend void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }
};

class BannerCheckTest : public AdManagerTest, public ::testing::WithParamInterface<BannerCase> {};

// The check runs every 60 seconds until it finds a banner; its last run still logs its lines.
TEST_P(BannerCheckTest, TheCheckRetriesEveryMinuteUntilItFindsABanner) {
    const BannerCase& c = GetParam();
    if (c.loadedAfter >= 0.0) {
        RunSeconds(c.loadedAfter);
        facebookSdk.Loaded(Newest(Kind::Banner));
    }
    RunSeconds(200.0 - std::max(c.loadedAfter, 0.0));
    const std::vector<std::string> checks = Lines("Check for banner ad");
    EXPECT_EQ(static_cast<int>(checks.size()), c.checksLogged);
    EXPECT_EQ(facebookSdk.Count(Kind::Banner), c.bannerLoads);
    // The three lines in their order, the value right after the colon.
    const auto& lines = engine.log().lines();
    const auto first = std::find(lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end(),
                                 "Check for banner ad");
    ASSERT_GE(std::distance(first, lines.end()), 3);
    EXPECT_EQ(*(first + 1), "Admob :False");
    EXPECT_EQ(*(first + 2), c.facebookLine);
}

INSTANTIATE_TEST_SUITE_P(
    Banner, BannerCheckTest,
    ::testing::Values(BannerCase{"LoadedAfterTwentySeconds", 20.0, 1, 1, "Facebook :True"},
                      BannerCase{"NeverLoaded", -1.0, 3, 4, "Facebook :False"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdManagerTest, TwoGameOversTenSecondsApartShowOneInterstitialAndThirtySecondsReopen) {
    facebookSdk.Loaded(Newest(Kind::Interstitial));
    EndRun();
    EXPECT_EQ(FacebookShows(), 1);
    EXPECT_EQ(Lines("ShowAd"), std::vector<std::string>{"ShowAd True"});
    facebookSdk[Newest(Kind::Interstitial)].interstitial.didClose();  // a fresh one is loading
    EXPECT_EQ(manager->Intrestitialcounter, 0);
    facebookSdk.Loaded(Newest(Kind::Interstitial));

    RunSeconds(10.0);
    EndRun();
    EXPECT_EQ(FacebookShows(), 1);
    EXPECT_EQ(Lines("ShowAd").back(), "ShowAd False");
    EXPECT_EQ(manager->Intrestitialcounter, 1);

    RunSeconds(20.05);  // thirty seconds after the first attempt
    EndRun();
    EXPECT_EQ(Lines("ShowAd").back(), "ShowAd True");
    EXPECT_EQ(FacebookShows(), 2);
    EXPECT_EQ(manager->Intrestitialcounter, 2);
}

TEST_F(AdManagerTest, AGameOverWithNothingReadyShowsNothingYetClosesTheGateAndStartsLoads) {
    const int interstitials = facebookSdk.Count(Kind::Interstitial);
    const int googleInterstitials = googleSdk.Count(GoogleKind::Interstitial);
    EndRun();
    EXPECT_EQ(FacebookShows(), 0);
    EXPECT_EQ(GoogleShows(), 0);
    // The second network says so and loads one.
    EXPECT_EQ(Lines("Interstitial is not ready yet").size(), 1u);
    EXPECT_EQ(googleSdk.Count(GoogleKind::Interstitial), googleInterstitials + 1);
    EXPECT_TRUE(veltraSdk.shown.empty());
    EXPECT_TRUE(presenter.opened.empty());
    EXPECT_FALSE(manager->InterstitialGateOpen());
    // The first network loads a fresh interstitial.
    EXPECT_EQ(facebookSdk.Count(Kind::Interstitial), interstitials + 1);
    EXPECT_TRUE(facebookSdk[Newest(Kind::Interstitial)].loading);
    RunSeconds(29.9);
    EXPECT_FALSE(manager->InterstitialGateOpen());
    RunSeconds(0.15);
    EXPECT_TRUE(manager->InterstitialGateOpen());
}

TEST_F(AdManagerTest, TheSecondNetworksInterstitialComesBeforeTheThirdsVideo) {
    VeltraReady(veltra->videoPlacement);
    GoogleLoaded(GoogleKind::Interstitial);
    const int interstitials = facebookSdk.Count(Kind::Interstitial);
    EndRun();
    EXPECT_EQ(GoogleShows(), 1);
    EXPECT_TRUE(veltraSdk.shown.empty());
    // The first network still loads a fresh one.
    EXPECT_EQ(facebookSdk.Count(Kind::Interstitial), interstitials + 1);
}

TEST_F(AdManagerTest, TheThirdNetworksVideoStandsInWhenTheOthersHaveNoInterstitial) {
    VeltraReady(veltra->videoPlacement);
    VeltraReady(veltra->RewardVideoPlacement + "-rewarded");
    EndRun();
    EXPECT_EQ(veltraSdk.shown, std::vector<std::string>{veltra->videoPlacement});
    EXPECT_EQ(FacebookShows(), 0);
}

struct RewardedCase {
    const char* name;
    bool facebookReady;
    bool googleReady;
    bool veltraFlag;      // the wrapper's flag
    bool veltraSdkReady;  // what the SDK itself says
    bool shown;
    const char* shownBy;   // "facebook", "google", "veltra" or ""
    int newFacebookLoads;  // rewarded videos the first network was asked to load
    int newGoogleLoads;    // ... and the second
    friend void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }
};

class RewardedOrderTest : public AdManagerTest,
                          public ::testing::WithParamInterface<RewardedCase> {};

// The first network that has a video shows it; a fallback to a later network starts loads at
// the earlier ones. A flag that its SDK does not back shows nothing, and says so.
TEST_P(RewardedOrderTest, TheFirstReadyNetworkShowsAndTheOnesBeforeItLoad) {
    const RewardedCase& c = GetParam();
    veltra->RewardVideoPlacement = "rewardedVideo";
    if (c.facebookReady) {
        facebookSdk.Loaded(Newest(Kind::Rewarded));
    }
    if (c.googleReady) {
        GoogleLoaded(GoogleKind::Rewarded);
    }
    veltra->isloadedRewardedVideoAd = c.veltraFlag;
    if (c.veltraSdkReady) {
        veltraSdk.ready.insert("rewardedVideo");
    }
    const int rewardedBefore = facebookSdk.Count(Kind::Rewarded);
    const int googleBefore = googleSdk.Count(GoogleKind::Rewarded);
    EXPECT_EQ(manager->RewardedVideo(), c.shown);
    EXPECT_EQ(FacebookShows(), std::string(c.shownBy) == "facebook" ? 1 : 0);
    EXPECT_EQ(veltraSdk.shown.size(), std::string(c.shownBy) == "veltra" ? 1u : 0u);
    EXPECT_EQ(GoogleShows(), std::string(c.shownBy) == "google" ? 1 : 0);
    EXPECT_EQ(facebookSdk.Count(Kind::Rewarded) - rewardedBefore, c.newFacebookLoads);
    EXPECT_EQ(googleSdk.Count(GoogleKind::Rewarded) - googleBefore, c.newGoogleLoads);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, RewardedOrderTest,
    ::testing::Values(
        RewardedCase{"FirstNetworkFirst", true, true, true, true, true, "facebook", 0, 0},
        RewardedCase{"SecondNetworkLoadsTheFirst", false, true, true, true, true, "google", 1, 0},
        RewardedCase{"ThirdNetworkLoadsBoth", false, false, true, true, true, "veltra", 1, 1},
        RewardedCase{"NoneReadyStartsNothing", false, false, false, false, false, "", 0, 0},
        RewardedCase{"FlagWithoutTheSdk", false, false, true, false, false, "", 1, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// A failed throw with no video anywhere asks every network without one to load one, so a
// network whose last load failed is not left empty for the rest of the run.
TEST_F(AdManagerTest, AFailedThrowWithNoVideoAsksTheEmptyNetworksToLoad) {
    facebookSdk[Newest(Kind::Rewarded)].rewarded.didFail("No fill");
    const int before = facebookSdk.Count(Kind::Rewarded);
    manager->RequestMissingRewardedVideos();
    EXPECT_EQ(facebookSdk.Count(Kind::Rewarded), before + 1);
    EXPECT_TRUE(facebookSdk[Newest(Kind::Rewarded)].loading);
    // A network with a video loaded is left alone.
    facebookSdk.Loaded(Newest(Kind::Rewarded));
    manager->RequestMissingRewardedVideos();
    EXPECT_EQ(facebookSdk.Count(Kind::Rewarded), before + 1);
}

// The revive button with a flag no SDK backs: nothing will ever report back, so the run ends.
TEST_F(AdManagerTest, AReviveNoNetworkCouldShowEndsTheRun) {
    game().PlayingGame();
    game().Revive();
    RunSeconds(0.55);
    veltra->isloadedRewardedVideoAd = true;  // the SDK itself has nothing ready
    ui().ReviveBtn();
    EXPECT_EQ(game().GetGameState(), GameState::GameOver);
}

}  // namespace
}  // namespace adstest
