// The simulated networks behind the real wrappers: loads that end after their time and by
// their fill rate, never inside the call that asked; ads put on the ad screen and what the
// player does there reported back; nothing at all with ads off; and in manual mode only the
// events the script raises, refused when the network could not send them now.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "scenes/AdsConfig.h"
#include "scenes/ContentConfig.h"
#include "src/ads/AnalyticsInit.h"
#include "src/ads/FacebookAds.h"
#include "src/ads/GoogleAds.h"
#include "src/ads/VeltraAds.h"
#include "src/ads/sim/SimWorker.h"
#include "src/ads/sim/SimulatedAds.h"
#include "tests/ads/FakeSdks.h"
#include "tests/screens/ScreensFixture.h"

namespace adstest {
namespace {

using ads::AdFormat;
using ads::AdNetwork;
using ads::sim::SimMode;

// The shipped ads.json with every load taking `seconds` and filling at `fill`.
ads::sim::SimulatedAdsConfig Config(float seconds, float fill) {
    auto c = scenes::AdsConfig::Load(scenes::ContentConfig::ShippedFolder(),
                                     scenes::ContentConfig::ShippedFolder());
    for (ads::sim::SimulatedFormat* f :
         {&c.facebook.banner, &c.facebook.interstitial, &c.facebook.rewarded, &c.google.banner,
          &c.google.interstitial, &c.google.rewarded, &c.veltra.video, &c.veltra.rewarded}) {
        f->loadSeconds = seconds;
        f->fillRate = fill;
    }
    c.google.startSeconds = seconds;
    return c;
}

class SimulatedAdsTest : public screenstest::ScreensTest {
protected:
    void Start(SimMode mode, ads::sim::SimulatedAdsConfig config = Config(1.0f, 1.0f),
               std::uint32_t seed = 7) {
        engine.Services().Register<ads::AdPresenter>(&presenter);
        config_ = config;
        sim = std::make_unique<ads::sim::SimulatedAds>(engine, config, mode, seed);
        LoadGameplay();
        eng::GameObject& object = engine.scene().CreateObject("Ads");
        object.SetActive(false);
        facebook = &object.AddComponent<FacebookAds>();
        google = &object.AddComponent<GoogleAds>();
        veltra = &object.AddComponent<VeltraAds>();
        scenes::AdsConfig::ApplyTo(config, *facebook);
        scenes::AdsConfig::ApplyTo(config, *google);
        scenes::AdsConfig::ApplyTo(config, *veltra);
        object.SetActive(true);
        engine.Frame();
    }
    ~SimulatedAdsTest() override {
        sim.reset();
        engine.Services().Unregister<ads::AdPresenter>();
    }
    // The player closes the newest ad screen, having watched it to the end or not.
    void CloseScreen(bool watched) {
        ASSERT_FALSE(presenter.screens.empty());
        auto reports = presenter.screens.rbegin()->second;
        presenter.screens.erase(presenter.screens.rbegin()->first);
        reports.closed(watched);
    }
    bool Logged(std::string_view line) {
        const auto& lines = engine.log().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    void Raise(AdNetwork n, AdFormat f, const char* event, const char* message = "") {
        const std::string error = sim->Raise(n, f, event, message);
        ASSERT_EQ(error, "") << event;
    }

    FakePresenter presenter;
    std::unique_ptr<ads::sim::SimulatedAds> sim;
    ads::sim::SimulatedAdsConfig config_;
    FacebookAds* facebook = nullptr;
    GoogleAds* google = nullptr;
    VeltraAds* veltra = nullptr;
};

TEST_F(SimulatedAdsTest, LoadsEndAfterTheirTimeAtTheStartOfAFrameNeverInsideTheRequest) {
    Start(SimMode::Auto);
    EXPECT_FALSE(facebook->IsLoadedRewardedAd());
    facebook->ShowBanner();
    EXPECT_FALSE(facebook->isBannerloaded);  // not inside the call
    RunSeconds(0.9);
    EXPECT_FALSE(facebook->IsLoadedRewardedAd());
    EXPECT_FALSE(google->IsloadedRewardedAd());
    RunSeconds(0.2);
    EXPECT_TRUE(facebook->IsLoadedRewardedAd());
    EXPECT_TRUE(facebook->isLoadedIntrestitial);
    EXPECT_TRUE(facebook->isBannerloaded);
    EXPECT_TRUE(veltra->isloadedRewardedVideoAd);
    EXPECT_TRUE(veltra->isloadedVideoAd);
    // The second network's loads were asked for before it started: they waited for it.
    EXPECT_FALSE(google->IsloadedRewardedAd());
    RunSeconds(1.1);
    EXPECT_TRUE(google->IsloadedRewardedAd());
    EXPECT_TRUE(google->interstitial && google->interstitial->IsLoaded());
}

TEST_F(SimulatedAdsTest, ABannerGoesOnTheScreensTopStrip) {
    Start(SimMode::Auto);
    facebook->ShowBanner();
    RunSeconds(1.1);
    ASSERT_EQ(presenter.opened.size(), 1u);
    EXPECT_EQ(presenter.opened[0].format, AdFormat::Banner);
    EXPECT_EQ(presenter.opened[0].spot, ads::BannerSpot::Top);
    EXPECT_EQ(presenter.opened[0].bannerHeight, 50.0f);
}

struct WatchCase {
    const char* name;
    AdNetwork network;
    bool watched;
    GameState after;
    friend void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }
};

class RewardedScreenTest : public SimulatedAdsTest,
                           public ::testing::WithParamInterface<WatchCase> {};

// The revive button's video, through each network's ad screen: watched to the end it
// continues the run, closed early it ends it.
TEST_P(RewardedScreenTest, TheScreensCountdownDecidesTheRevive) {
    const WatchCase& c = GetParam();
    Start(SimMode::Auto);
    RunSeconds(2.2);
    game().PlayingGame();
    game().Revive();
    RunSeconds(0.55);
    ui().ReviveBtn();  // asks the ad manager; the test shows the network's own video
    if (presenter.opened.empty()) {
        const bool shown = c.network == AdNetwork::Facebook ? facebook->ShowRewardedVideo()
                           : c.network == AdNetwork::Google ? google->ShowRewardedAd()
                                                            : veltra->ShowRewardedAd();
        ASSERT_TRUE(shown);
    }
    ASSERT_FALSE(presenter.opened.empty());
    EXPECT_EQ(presenter.opened.back().format, AdFormat::Rewarded);
    EXPECT_GT(presenter.opened.back().countdownSeconds, 0.0f);
    presenter.screens.rbegin()->second.opened();
    CloseScreen(c.watched);
    EXPECT_EQ(game().GetGameState(), GameState::Revive);  // reported at the next frame
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(game().GetGameState(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, RewardedScreenTest,
    ::testing::Values(
        WatchCase{"FacebookWatched", AdNetwork::Facebook, true, GameState::Playing},
        WatchCase{"FacebookClosedEarly", AdNetwork::Facebook, false, GameState::GameOver},
        WatchCase{"GoogleWatched", AdNetwork::Google, true, GameState::Playing},
        WatchCase{"GoogleClosedEarly", AdNetwork::Google, false, GameState::GameOver},
        WatchCase{"VeltraWatched", AdNetwork::Veltra, true, GameState::Playing},
        WatchCase{"VeltraClosedEarly", AdNetwork::Veltra, false, GameState::GameOver}),
    [](const auto& p) { return std::string(p.param.name); });

struct ReplaceCase {
    const char* name;
    AdNetwork network;
    const char* loadedLine;
    friend void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }
};

// The first two networks' wrappers make a new rewarded ad in place of one not yet loaded (at
// every failed throw) without getting rid of the old one: the network lets go of what the
// wrapper no longer holds, unless it is on screen.
class ReplacedRewardedTest : public SimulatedAdsTest,
                             public ::testing::WithParamInterface<ReplaceCase> {
protected:
    AdNetwork Network() const { return GetParam().network; }
    void Replace() {
        if (Network() == AdNetwork::Facebook) {
            facebook->LoadRewardedVideo();
        } else {
            google->RequestRewardedVideoAds();
        }
    }
    bool Loaded() const {
        return Network() == AdNetwork::Facebook ? facebook->IsLoadedRewardedAd()
                                                : google->IsloadedRewardedAd();
    }
    bool Show() {
        return Network() == AdNetwork::Facebook ? facebook->ShowRewardedVideo()
                                                : google->ShowRewardedAd();
    }
    std::size_t Kept() const { return sim->Kept(Network(), AdFormat::Rewarded); }
    long LoadedLines() {
        const auto& lines = engine.log().lines();
        return std::count(lines.begin(), lines.end(), std::string(GetParam().loadedLine));
    }
};

TEST_P(ReplacedRewardedTest, ReplacedAdsAreLetGoAndTheirLateLoadsNeverCome) {
    Start(SimMode::Auto);  // every load takes a second; the second network starts after one
    for (int i = 0; i < 40; ++i) {
        Replace();
        engine.Frame();
    }
    EXPECT_EQ(Kept(), 1u);
    RunSeconds(2.5);
    EXPECT_EQ(LoadedLines(), 1);  // only the ad the wrapper holds reports its load
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(Kept(), 1u);
}

TEST_P(ReplacedRewardedTest, AnAdReplacedOnScreenPlaysToItsEndAndContinuesTheRun) {
    Start(SimMode::Auto);
    RunSeconds(2.2);
    game().PlayingGame();
    game().Revive();
    RunSeconds(0.55);
    ASSERT_TRUE(Show());
    const std::size_t closed = presenter.closed.size();
    for (int i = 0; i < 5; ++i) {
        Replace();
        engine.Frame();
    }
    EXPECT_EQ(presenter.closed.size(), closed);  // the video plays on
    EXPECT_EQ(Kept(), 2u);                       // it and the wrapper's current ad
    presenter.screens.rbegin()->second.opened();
    CloseScreen(true);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(game().GetGameState(), GameState::Playing);
    engine.Frame();
    EXPECT_EQ(Kept(), 1u);  // closed, nobody holds it: let go
}

INSTANTIATE_TEST_SUITE_P(Networks, ReplacedRewardedTest,
                         ::testing::Values(ReplaceCase{"Facebook", AdNetwork::Facebook,
                                                       "RewardedVideo ad loaded."},
                                           ReplaceCase{"Google", AdNetwork::Google,
                                                       "HandleRewardedAdLoaded event received"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SimulatedAdsTest, WithAdsOffNothingEverFillsOrReportsBack) {
    Start(SimMode::Off);
    const std::size_t lines = engine.log().lines().size();
    facebook->ShowBanner();
    RunSeconds(30.0);
    EXPECT_FALSE(facebook->IsLoadedRewardedAd());
    EXPECT_FALSE(facebook->isBannerloaded);
    EXPECT_FALSE(google->IsloadedRewardedAd());
    EXPECT_FALSE(veltra->isloadedRewardedVideoAd);
    EXPECT_EQ(engine.log().lines().size(), lines);
}

// The fills of 40 rewarded-video loads at a fill rate of one half, straight on the SDK of a
// bare engine, with the engine's own generator checked untouched.
std::vector<bool> Fills(std::uint32_t seed, bool& engineRandomUsed) {
    eng::Engine engine{std::make_unique<eng::FixedStepClock>()};
    eng::Random before = engine.random();
    ads::sim::SimulatedAds sim(engine, Config(0.1f, 0.5f), SimMode::Auto, seed);
    auto& sdk = *engine.Services().Get<ads::FacebookSdk>();
    sdk.Initialize();
    std::vector<bool> fills;
    std::vector<ads::AdHandle> held;  // an ad nobody holds is let go before its load ends
    for (int i = 0; i < 40; ++i) {
        const ads::AdHandle& ad = held.emplace_back(sdk.CreateRewardedVideo("rewarded"));
        ads::FacebookRewardedCallbacks callbacks;
        callbacks.didLoad = [&fills] { fills.push_back(true); };
        callbacks.didFail = [&fills](const std::string& message) {
            EXPECT_FALSE(message.empty());
            fills.push_back(false);
        };
        sdk.SetRewardedCallbacks(ad, callbacks);
        sdk.Load(ad);
    }
    EXPECT_TRUE(fills.empty());
    engine.RunFrames(12);
    engineRandomUsed = before.NextUInt() != engine.random().NextUInt();
    return fills;
}

TEST(SimulatedFillTest, FillsFollowTheSeedFromAGeneratorOfTheNetworksOwn) {
    bool used = true;
    const std::vector<bool> first = Fills(11, used);
    EXPECT_FALSE(used);
    ASSERT_EQ(first.size(), 40u);
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
    EXPECT_EQ(Fills(11, used), first);
}

TEST_F(SimulatedAdsTest, ManualEventsAreRefusedWhenTheNetworkCouldNotSendThemNow) {
    Start(SimMode::Manual);
    struct Case {
        AdNetwork network;
        AdFormat format;
        const char* event;
    };
    const Case refused[] = {
        {AdNetwork::Facebook, AdFormat::Rewarded, "closed"},     // not on screen
        {AdNetwork::Facebook, AdFormat::Rewarded, "validated"},  // nothing earned
        {AdNetwork::Facebook, AdFormat::Video, "loaded"},        // no such format
        {AdNetwork::Facebook, AdFormat::Banner, "loaded"},       // no banner asked for
        {AdNetwork::Google, AdFormat::Rewarded, "loaded"},       // not started
        {AdNetwork::Google, AdFormat::Interstitial, "earned"},   // not an event of it
        {AdNetwork::Veltra, AdFormat::Rewarded, "finished"},     // not playing
        {AdNetwork::Veltra, AdFormat::Interstitial, "ready"},    // no such placement
        {AdNetwork::Facebook, AdFormat::Rewarded, "dance"},      // no such event
    };
    for (const Case& c : refused) {
        EXPECT_NE(sim->Raise(c.network, c.format, c.event, ""), "") << c.event;
    }
    RunSeconds(10.0);
    EXPECT_FALSE(facebook->IsLoadedRewardedAd());  // manual: nothing by itself

    Raise(AdNetwork::Facebook, AdFormat::Rewarded, "loaded");
    EXPECT_FALSE(facebook->IsLoadedRewardedAd());
    engine.Frame();
    EXPECT_TRUE(facebook->IsLoadedRewardedAd());
    EXPECT_NE(sim->Raise(AdNetwork::Facebook, AdFormat::Rewarded, "loaded", ""), "");
}

TEST_F(SimulatedAdsTest, AManualScriptDrivesEachNetworksRewardedVideoToARevive) {
    Start(SimMode::Manual);
    Raise(AdNetwork::Google, AdFormat::Rewarded, "init");
    engine.Frame();
    engine.Frame();
    ASSERT_TRUE(Logged("google ads Intilization occurd"));
    Raise(AdNetwork::Google, AdFormat::Rewarded, "loaded");
    engine.Frame();
    engine.Frame();
    ASSERT_TRUE(google->IsloadedRewardedAd());

    game().PlayingGame();
    game().Revive();
    RunSeconds(0.55);
    ui().ReviveBtn();
    if (presenter.opened.empty()) {
        ASSERT_TRUE(google->ShowRewardedAd());
    }
    Raise(AdNetwork::Google, AdFormat::Rewarded, "opening");
    Raise(AdNetwork::Google, AdFormat::Rewarded, "earned");
    Raise(AdNetwork::Google, AdFormat::Rewarded, "closed");
    EXPECT_FALSE(presenter.closed.empty());  // the script's close takes the screen away
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(game().GetGameState(), GameState::Playing);
    EXPECT_TRUE(Logged("HandleRewardedAdOpening event received"));
}

TEST_F(SimulatedAdsTest, TheThirdNetworksErrorWhileItsVideoPlaysEndsTheWaitingRun) {
    Start(SimMode::Manual);
    Raise(AdNetwork::Veltra, AdFormat::Rewarded, "ready");
    engine.Frame();
    ASSERT_TRUE(veltra->isloadedRewardedVideoAd);
    game().PlayingGame();
    game().Revive();
    RunSeconds(0.55);
    ui().ReviveBtn();
    if (presenter.opened.empty()) {
        ASSERT_TRUE(veltra->ShowRewardedAd());
    }
    Raise(AdNetwork::Veltra, AdFormat::Rewarded, "started");
    Raise(AdNetwork::Veltra, AdFormat::Rewarded, "error", "video stopped");
    engine.Frame();
    EXPECT_TRUE(Logged("OnveltraAdDidStart"));
    EXPECT_TRUE(Logged("OnVeltraDidError"));
    EXPECT_FALSE(veltra->isloadedRewardedVideoAd);
    EXPECT_EQ(game().GetGameState(), GameState::GameOver);
}

TEST_F(SimulatedAdsTest, AnalyticsCollectionIsSwitchedOnOnceTheCheckCompletes) {
    Start(SimMode::Off);
    engine.scene().CreateObject("Analytics").AddComponent<AnalyticsInit>();
    EXPECT_FALSE(sim->AnalyticsCollectionEnabled());
    engine.Frame();
    // The check completes on the SDK's worker; wait for it without a frame.
    for (int i = 0; i < 500 && !sim->AnalyticsCollectionEnabled(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(sim->AnalyticsCollectionEnabled());
}

// The frame waits on the second network's thread for what it handed over, including work that
// work handed over; a Flush with nothing outstanding returns at once, and must not take a
// job still running, or one handed over by a job, for done.
TEST(SimWorkerTest, FlushReturnsOnlyOnceEveryJobHandedOverHasRun) {
    ads::sim::SimWorker worker;
    worker.Flush();         // nothing handed over yet
    std::vector<int> done;  // written on the worker, read after Flush
    const auto never = std::make_shared<bool>(false);
    for (int round = 0; round < 3; ++round) {
        worker.Post(never, [&worker, &done, &never, round] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            done.push_back(round * 10);
            worker.Post(never, [&done, round] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                done.push_back(round * 10 + 1);
            });
        });
        worker.Flush();
        ASSERT_EQ(done.size(), static_cast<std::size_t>(2 * (round + 1)));
        EXPECT_EQ(done.back(), round * 10 + 1);
    }
}

}  // namespace
}  // namespace adstest
