// Every network's interstitial (the third network's plain video included) sets the ad
// manager's game-over counter back to zero when it closes.

#include <gtest/gtest.h>

#include <string>

#include "src/ads/AdManager.h"
#include "src/ads/FacebookAds.h"
#include "src/ads/GoogleAds.h"
#include "src/ads/VeltraAds.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

// Runs one check over three networks whose closes arrive by different routes: Facebook's callback
// runs at once, Google's waits in a queue for a frame, and Veltra's comes as a listener call
// naming the placement.
class InterstitialCloseTest : public AdsTest, public ::testing::WithParamInterface<ads::AdNetwork> {
protected:
    // Loads the network's interstitial, shows it and closes it.
    void ShowAndClose(ads::AdNetwork network) {
        switch (network) {
            case ads::AdNetwork::Facebook: {
                FacebookAds& facebook = AddFacebook();
                const ads::AdHandle ad = facebookSdk.Newest(FakeFacebookSdk::Kind::Interstitial);
                facebookSdk.Loaded(ad);
                // A failed assertion leaves only this helper; the test still goes on to check the
                // counter.
                ASSERT_TRUE(facebook.ShowInterstitial());
                facebookSdk[ad].interstitial.didClose();
                break;
            }
            case ads::AdNetwork::Google: {
                GoogleAds& google = AddGoogle();
                // The interstitial exists only after the start has been handled, so a frame must
                // come before Newest(); the load and the close need a frame each as well.
                FakeGoogleSdk::Raise(googleSdk.initDone);
                engine.Frame();
                const ads::AdHandle ad = googleSdk.Newest(FakeGoogleSdk::Kind::Interstitial);
                googleSdk.Loaded(ad);
                engine.Frame();
                ASSERT_TRUE(google.ShowInterstitial());
                FakeGoogleSdk::Raise(googleSdk[ad].interstitial.closed);
                engine.Frame();
                break;
            }
            case ads::AdNetwork::Veltra: {
                VeltraAds& veltra = *VeltraAds::Instance();
                veltra.videoPlacement = "video";
                // Both this and the ready event are needed: the fake's Show() looks in ready,
                // while the event sets the wrapper's own flag for the placement held in
                // videoPlacement.
                veltraSdk.ready.insert("video");
                veltra.OnVeltraAdsReady("video");
                ASSERT_TRUE(veltra.ShowVideoAd());
                veltra.OnVeltraAdsDidFinish("video", ads::VeltraShowResult::Finished);
                break;
            }
        }
    }
};

TEST_P(InterstitialCloseTest, ACloseZeroesTheGameOverCounter) {
    LoadGameplay();
    ASSERT_NE(AdManager::Instance(), nullptr);
    // Any nonzero value would do; a close that resets nothing would leave 4. It is set after the
    // scene has loaded, when the manager exists.
    AdManager::Instance()->Intrestitialcounter = 4;
    ShowAndClose(GetParam());
    EXPECT_EQ(AdManager::Instance()->Intrestitialcounter, 0);
}

INSTANTIATE_TEST_SUITE_P(Networks, InterstitialCloseTest,
                         ::testing::Values(ads::AdNetwork::Facebook, ads::AdNetwork::Google,
                                           ads::AdNetwork::Veltra),
                         [](const auto& p) { return std::string(ads::NetworkName(p.param)); });

}  // namespace
}  // namespace adstest
