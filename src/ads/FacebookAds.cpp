#include "src/ads/FacebookAds.h"

#include "engine/core/Engine.h"

eng::StaticInstance<FacebookAds> FacebookAds::instance_;

void FacebookAds::Awake() {
    if (!instance_) {
        instance_ = this;
    }
}

void FacebookAds::Start() {}
void FacebookAds::Update() {}
void FacebookAds::OnDestroy() {}

ads::FacebookSdk* FacebookAds::Sdk() const {
    return engine().Services().Get<ads::FacebookSdk>();
}

void FacebookAds::ShowBanner() {}
void FacebookAds::HideBanner() {}
void FacebookAds::RequestIntrestitial() {}
bool FacebookAds::ShowInterstitial() {
    return false;
}
void FacebookAds::LoadRewardedVideo() {}
bool FacebookAds::ShowRewardedVideo() {
    return false;
}
void FacebookAds::OnLayoutSizeChanged() {}
void FacebookAds::LoadBanner() {}
void FacebookAds::SetAdViewPosition(ads::FacebookBannerPosition position) {
    currentAdViewPosition_ = position;
}
