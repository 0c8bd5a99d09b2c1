#pragma once

// The play scene of the screens' tests (the game's own UI layout, game manager and app-wide
// managers) with fake ad SDKs and a fake ad screen registered on the engine before it loads.
// A failed run can be brought to the revive screen, with or without the player asking for the
// video from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "src/ads/FacebookAds.h"
#include "src/ads/GoogleAds.h"
#include "tests/ads/FakeGoogleSdk.h"
#include "tests/ads/FakeSdks.h"
#include "tests/screens/ScreensFixture.h"

namespace adstest {

class AdsTest : public screenstest::ScreensTest {
protected:
    AdsTest() {
        engine.Services().Register<ads::FacebookSdk>(&facebookSdk);
        engine.Services().Register<ads::VeltraSdk>(&veltraSdk);
        engine.Services().Register<ads::GoogleSdk>(&googleSdk);
        engine.Services().Register<ads::AdPresenter>(&presenter);
    }
    // The fakes go before the engine: the wrappers it destroys last find no SDK.
    ~AdsTest() override {
        engine.Services().Unregister<ads::FacebookSdk>();
        engine.Services().Unregister<ads::VeltraSdk>();
        engine.Services().Unregister<ads::GoogleSdk>();
        engine.Services().Unregister<ads::AdPresenter>();
    }

    // A failed knife has sent the run to Revive and the revive screen is up.
    void ReachRevive() {
        game().PlayingGame();
        game().Revive();
        RunSeconds(0.55);
        ASSERT_TRUE(Shown(ui().reviveUI));
    }
    // The player pressed the revive button with a video made ready by `ready`: the revive
    // screen is gone and the run waits for the video that `show` puts on screen (unless the ad
    // manager already has).
    template <class Ready, class Show>
    void PressRevive(Ready ready, Show show) {
        ready();
        ui().ReviveBtn();
        ASSERT_TRUE(ui().IsWatchAdToContinue());
        show();
        ASSERT_EQ(game().GetGameState(), GameState::Revive);
    }

    // A first-network wrapper created directly in the scene, started, with placements.
    FacebookAds& AddFacebook() {
        auto& facebook = engine.scene().CreateObject("FacebookAds").AddComponent<FacebookAds>();
        facebook.FB_BannerID = "banner";
        facebook.FB_IntrestitialID = "interstitial";
        facebook.FB_rewardedId = "rewarded";
        engine.Frame();
        return facebook;
    }
    // A second-network wrapper created directly, its fields set before it wakes, started,
    // and its SDK's start reported and handled.
    GoogleAds& AddGoogle(bool testMode = false) {
        eng::GameObject& object = engine.scene().CreateObject("GoogleAds");
        object.SetActive(false);
        auto& google = object.AddComponent<GoogleAds>();
        google.appId = "ca-app-pub-0000000000000000~0000000001";
        google.bannerId = "ca-app-pub-0000000000000000/0000000001";
        google.intrestitialId = "ca-app-pub-0000000000000000/0000000002";
        google.rewardedId = "ca-app-pub-0000000000000000/0000000003";
        google.testAppId = "ca-app-pub-1111111111111111~1111111111";
        google.testBannerId = "ca-app-pub-1111111111111111/1111111111";
        google.testIntrestitialId = "ca-app-pub-1111111111111111/2222222222";
        google.testRewardedId = "ca-app-pub-1111111111111111/3333333333";
        google.testDevice = "0123456789ABCDEF0123456789ABCDEF";
        google.testMode = testMode;
        object.SetActive(true);
        engine.Frame();
        return google;
    }

    ads::AdHandle NewestRewarded() const {
        return facebookSdk.Newest(FakeFacebookSdk::Kind::Rewarded);
    }

    // The lines the log gained since `from`, without the ad manager's own lines about the
    // game state and its interstitial gate.
    std::vector<std::string> LogSince(std::size_t from) {
        const auto& lines = engine.log().lines();
        std::vector<std::string> since;
        for (std::size_t i = std::min(from, lines.size()); i < lines.size(); ++i) {
            if (!lines[i].starts_with("StateChanged") && !lines[i].starts_with("ShowAd ")) {
                since.push_back(lines[i]);
            }
        }
        return since;
    }
    std::size_t LogMark() { return engine.log().lines().size(); }
    bool Logged(std::string_view line) {
        const auto& lines = engine.log().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    FakeFacebookSdk facebookSdk;
    FakeVeltraSdk veltraSdk;
    FakeGoogleSdk googleSdk;
    FakePresenter presenter;
};

}  // namespace adstest
