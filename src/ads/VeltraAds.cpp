/*
 * Plays full-screen videos through the SDK and turns its callbacks into game outcomes. Start
 * registers the listener and the ready callback raises the flags. A show asks the SDK itself
 * rather than those flags, and a finish or an error lowers them and reports how the video ended.
 */
#include "src/ads/VeltraAds.h"

#include "engine/core/Engine.h"
#include "src/ads/AdOutcome.h"

eng::StaticInstance<VeltraAds> VeltraAds::instance_;

// listeningTo_ and showingRewarded_ keep their defaults: a copy is not registered with the SDK
// until its own Start runs.
VeltraAds::VeltraAds(const VeltraAds& other)
    : eng::Cloneable<VeltraAds>(other),
      ads::VeltraListener(),
      gameId(other.gameId),
      videoPlacement(other.videoPlacement),
      RewardVideoPlacement(other.RewardVideoPlacement),
      isloadedVideoAd(other.isloadedVideoAd),
      isloadedRewardedVideoAd(other.isloadedRewardedVideoAd),
      testMode(other.testMode) {}

void VeltraAds::Awake() {
    if (!instance_) {
        instance_ = this;
    }
}

void VeltraAds::Start() {
    ads::VeltraSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    sdk->AddListener(*this);
    listeningTo_ = sdk;
    sdk->Initialize(gameId, testMode);
}

void VeltraAds::OnDestroy() {
    // The SDK may outlive this wrapper; it must not call back into it.
    if (listeningTo_ != nullptr && listeningTo_ == Sdk()) {
        // The comparison with the current service comes first: an SDK that was unregistered or
        // replaced may be gone, so the stored pointer is not used then.
        listeningTo_->RemoveListener(*this);
    }
    listeningTo_ = nullptr;
}

ads::VeltraSdk* VeltraAds::Sdk() const {
    return engine().Services().Get<ads::VeltraSdk>();
}

bool VeltraAds::ShowVideoAd() {
    ads::VeltraSdk* sdk = Sdk();
    if (sdk == nullptr || !sdk->IsReady(videoPlacement)) {
        return false;
    }
    return sdk->Show(videoPlacement);
}

bool VeltraAds::ShowRewardedAd() {
    ads::VeltraSdk* sdk = Sdk();
    if (sdk == nullptr || !sdk->IsReady(RewardVideoPlacement)) {
        return false;
    }
    // A refused show leaves the flag false, so a later error does not end the run.
    showingRewarded_ = sdk->Show(RewardVideoPlacement);
    return showingRewarded_;
}

void VeltraAds::OnVeltraAdsReady(const std::string& placementId) {
    if (placementId == RewardVideoPlacement) {
        isloadedRewardedVideoAd = true;
    } else {
        isloadedVideoAd = true;
    }
}

void VeltraAds::OnVeltraAdsDidError(const std::string& message) {
    (void)message;  // the network's message is not logged
    Log("OnVeltraDidError");
    // The error names no placement, so both flags drop until the next ready callback.
    isloadedVideoAd = false;
    isloadedRewardedVideoAd = false;
    // A rewarded video that errors while it shows would leave a run waiting in Revive with
    // nothing on screen: it ends like one closed without the reward.
    if (showingRewarded_) {
        // Cleared first, so a second error does not end the run twice.
        showingRewarded_ = false;
        ads::EndRewardedVideo(false);
    }
}

void VeltraAds::OnVeltraAdsDidStart(const std::string& placementId) {
    (void)placementId;
    Log("OnveltraAdDidStart");
}

void VeltraAds::OnVeltraAdsDidFinish(const std::string& placementId, ads::VeltraShowResult result) {
    if (placementId == RewardVideoPlacement) {
        showingRewarded_ = false;
        // Any result other than Finished counts as no reward.
        ads::EndRewardedVideo(result == ads::VeltraShowResult::Finished);
        isloadedRewardedVideoAd = false;
        return;
    }
    isloadedVideoAd = false;
    ads::InterstitialClosed();
}
