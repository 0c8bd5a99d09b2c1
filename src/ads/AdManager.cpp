#include "src/ads/AdManager.h"

#include "engine/core/GameObject.h"
#include "src/ads/FacebookAds.h"
#include "src/ads/GoogleAds.h"
#include "src/ads/VeltraAds.h"

eng::StaticInstance<AdManager> AdManager::instance_;

void AdManager::Awake() {
    if (instance_ && instance_.get() != this && !instance_->isDestroying()) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

void AdManager::OnDestroy() {
    if (instance_.get() == this) {
        instance_ = nullptr;
    }
}

bool AdManager::RewardedVideo() {
    // The networks are asked in their fixed order; the first one ready would show its video.
    const FacebookAds* facebook = FacebookAds::Instance();
    if (facebook != nullptr && facebook->IsLoadedRewardedAd()) {
        return true;
    }
    const GoogleAds* google = GoogleAds::Instance();
    if (google != nullptr && google->IsloadedRewardedAd()) {
        return true;
    }
    const VeltraAds* veltra = VeltraAds::Instance();
    return veltra != nullptr && veltra->isloadedRewardedVideoAd;
}
