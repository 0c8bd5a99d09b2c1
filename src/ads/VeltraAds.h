#pragma once

// The third ad network: full-screen videos by named placements, a plain one (the last
// fallback for an interstitial) and a rewarded one (the last fallback for a rewarded video).
// Registers itself as the SDK's listener (the ads::VeltraSdk service) and starts it on its
// first frame, keeps the readiness flags from the callbacks and, when the rewarded placement
// finishes, continues the failed run or ends it. The first wrapper created keeps Instance.
//
// Every show reports whether the SDK's show was really called. While the game is in Revive and
// the player asked for the video from the revive screen, an error while the rewarded placement
// shows ends the run like a rewarded video closed without reward.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"
#include "src/ads/sdk/VeltraSdk.h"

class VeltraAds : public eng::Cloneable<VeltraAds>, public ads::VeltraListener {
public:
    static VeltraAds* Instance() { return instance_.get(); }

    std::string gameId;
    std::string videoPlacement;
    std::string RewardVideoPlacement;
    bool isloadedVideoAd = false;
    bool isloadedRewardedVideoAd = false;
    bool testMode = false;

    VeltraAds() = default;
    VeltraAds(const VeltraAds& other);
    ~VeltraAds() override = default;

    int StartOrder() const override { return eng::StartOrder::Sdk; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // True when the SDK was asked to show the placement.
    bool ShowVideoAd();
    bool ShowRewardedAd();

    void OnVeltraAdsReady(const std::string& placementId) override;
    void OnVeltraAdsDidError(const std::string& message) override;
    void OnVeltraAdsDidStart(const std::string& placementId) override;
    void OnVeltraAdsDidFinish(const std::string& placementId,
                              ads::VeltraShowResult result) override;

private:
    static eng::StaticInstance<VeltraAds> instance_;

    ads::VeltraSdk* Sdk() const;

    ads::VeltraSdk* listeningTo_ = nullptr;  // the SDK this wrapper is registered with
    bool showingRewarded_ = false;           // the rewarded placement was shown, not finished
};
