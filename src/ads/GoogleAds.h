#pragma once

// The second ad network: a banner, an interstitial and a rewarded ad. Starts the network's
// SDK (the ads::GoogleSdk service) on its first frame, builds every ad request the same way,
// loads the interstitial and the rewarded ad once the SDK is ready and again after each close,
// shows them when the ad manager asks and, when a rewarded ad closes, continues the failed run
// or ends it. Test mode puts the test identifiers in place of the configured ones at creation,
// so the fields are set before the component wakes. The first wrapper created keeps Instance.
//
// The SDK raises its events on a thread of its own. The wrapper only queues them there; its
// Update drains the queue on the main thread, once per frame, in arrival order, and only then
// do the handlers run and the loaded states change: two reads in one step always agree.
// Events that arrive after the wrapper is destroyed are dropped.
//
// Every show reports whether the SDK's show was really called. Events of an ad object that a
// newer one has replaced only log. While the game is in Revive and the player asked for the
// video from the revive screen, a rewarded ad that fails to show ends the run like a close
// without reward.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"
#include "src/ads/sdk/AdTypes.h"
#include "src/ads/sdk/GoogleSdk.h"

class GoogleAds : public eng::Cloneable<GoogleAds> {
public:
    static GoogleAds* Instance() { return instance_.get(); }

    // One ad object as the wrapper knows it: loaded from the drained loaded event until it is
    // shown, fails or is replaced.
    class AdObject {
    public:
        explicit AdObject(ads::AdHandle handle) : handle_(handle) {}
        bool IsLoaded() const { return loaded_; }
        ads::AdHandle handle() const { return handle_; }

    private:
        friend class GoogleAds;
        ads::AdHandle handle_;
        bool loaded_ = false;
    };

    // The current interstitial, or none; the ad manager asks it whether it is loaded.
    std::optional<AdObject> interstitial;
    std::string appId;
    std::string bannerId;
    std::string intrestitialId;
    std::string rewardedId;
    bool isBannerLoaded = false;
    bool testMode = false;
    // The identifiers test mode uses, and the test device every request carries.
    std::string testAppId;
    std::string testBannerId;
    std::string testIntrestitialId;
    std::string testRewardedId;
    std::string testDevice;

    GoogleAds();
    GoogleAds(const GoogleAds& other);
    ~GoogleAds() override;

    int StartOrder() const override { return eng::StartOrder::Sdk; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RequestBanner(ads::GoogleAdPosition position);
    void HideBanner();
    bool isloadedBanner();
    void RequestInterstitial();
    void RequestRewardedVideoAds();
    // True when the SDK was asked to show the interstitial.
    bool ShowInterstitial();
    // True when the SDK was asked to show the rewarded ad.
    bool ShowRewardedAd();
    bool IsloadedRewardedAd() const;

    // Runs the events queued since the last drain, in arrival order (Update calls it).
    void DrainEvents();

    class Inbox;  // the queue the SDK's thread fills

private:
    static eng::StaticInstance<GoogleAds> instance_;

    ads::GoogleSdk* Sdk() const;
    ads::GoogleAdRequest CreateAdRequest() const;
    // A handler for the SDK: queues `handler` to run on the main thread.
    std::function<void()> Queued(std::function<void()> handler);
    std::function<void(const std::string&)> QueuedWithMessage(
        std::function<void(const std::string&)> handler);

    std::shared_ptr<Inbox> inbox_;
    std::optional<AdObject> bannerView_;
    std::optional<AdObject> rewardedAd_;
    bool earnedReward_ = false;
    bool showingRewarded_ = false;  // the rewarded ad last shown has not closed
    ads::AdHandle shownRewarded_;   // that ad (not held: the SDK holds an ad on screen)
};
