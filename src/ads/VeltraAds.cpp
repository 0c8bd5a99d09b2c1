#include "src/ads/VeltraAds.h"

#include "engine/core/Engine.h"

eng::StaticInstance<VeltraAds> VeltraAds::instance_;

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

void VeltraAds::Start() {}
void VeltraAds::OnDestroy() {}

ads::VeltraSdk* VeltraAds::Sdk() const {
    return engine().Services().Get<ads::VeltraSdk>();
}

bool VeltraAds::ShowVideoAd() {
    return false;
}
bool VeltraAds::ShowRewardedAd() {
    return false;
}
void VeltraAds::OnVeltraAdsReady(const std::string& placementId) {
    (void)placementId;
}
void VeltraAds::OnVeltraAdsDidError(const std::string& message) {
    (void)message;
}
void VeltraAds::OnVeltraAdsDidStart(const std::string& placementId) {
    (void)placementId;
}
void VeltraAds::OnVeltraAdsDidFinish(const std::string& placementId, ads::VeltraShowResult result) {
    (void)placementId;
    (void)result;
}
