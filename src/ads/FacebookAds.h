#pragma once

// The first ad network: one banner, one interstitial and one rewarded video at a time. Starts
// the network's SDK (the ads::FacebookSdk service) on its first frame, keeps the readiness
// flags the ad manager and the thrown knife read, shows what the ad manager asks for, loads a
// replacement after each close and, when a rewarded video closes, continues the failed run or
// ends it. The first wrapper created keeps Instance. With no SDK registered nothing ever loads.
//
// Every show reports whether the SDK's show was really called. Callbacks of an ad object that
// a newer one has replaced only log, but for a rewarded video replaced while it was on screen:
// its close still continues or ends the run it was shown for. The wrapper's handles hold its
// ad objects (an SDK may let go of the ads nobody holds), its callbacks do not. While the game is
// in Revive and the player asked for the video from the revive screen, a rewarded video whose
// screen goes away without a close ends the run like a close without reward.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"
#include "src/ads/sdk/AdTypes.h"
#include "src/ads/sdk/FacebookSdk.h"

class FacebookAds : public eng::Cloneable<FacebookAds> {
public:
    static FacebookAds* Instance() { return instance_.get(); }

    std::string FB_BannerID;
    bool isBannerloaded = false;
    std::string FB_IntrestitialID;
    bool isLoadedIntrestitial = false;
    std::string FB_rewardedId;

    FacebookAds() = default;
    // A copy takes the placements, not the original's ad objects.
    FacebookAds(const FacebookAds& other);
    ~FacebookAds() override = default;

    int StartOrder() const override { return eng::StartOrder::Sdk; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowBanner();
    void HideBanner();
    void RequestIntrestitial();
    // True when the SDK was asked to show the interstitial.
    bool ShowInterstitial();
    void LoadRewardedVideo();
    // True when the SDK was asked to show the rewarded video.
    bool ShowRewardedVideo();
    bool IsLoadedRewardedAd() const { return isLoaded_; }

    // The layout of the wrapper's object changed size: a banner follows an orientation change.
    void OnLayoutSizeChanged();

private:
    static eng::StaticInstance<FacebookAds> instance_;

    ads::FacebookSdk* Sdk() const;
    ads::ScreenOrientation Orientation() const;
    void LoadBanner();
    void SetAdViewPosition(ads::FacebookBannerPosition position);

    ads::AdHandle adView_;
    ads::FacebookBannerPosition currentAdViewPosition_ = ads::FacebookBannerPosition::Custom;
    ads::ScreenOrientation currentScreenOrientation_ = ads::ScreenOrientation::Portrait;
    ads::AdHandle interstitialAd_;
    bool didClose_ = false;
    ads::AdHandle rewardedVideoAd_;
    bool isLoaded_ = false;
    bool rewardedAd_didClose_ = false;
    ads::AdHandle shownVideo_;  // the rewarded video on screen (not held: the SDK holds it)
    ads::ScreenOrientation lastOrientation_ = ads::ScreenOrientation::Portrait;  // last frame's
};
