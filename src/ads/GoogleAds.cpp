#include "src/ads/GoogleAds.h"

#include <mutex>
#include <vector>

#include "engine/core/Engine.h"

eng::StaticInstance<GoogleAds> GoogleAds::instance_;

class GoogleAds::Inbox {
public:
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    bool open = true;
};

GoogleAds::GoogleAds(const GoogleAds& other)
    : eng::Cloneable<GoogleAds>(other),
      appId(other.appId),
      bannerId(other.bannerId),
      intrestitialId(other.intrestitialId),
      rewardedId(other.rewardedId),
      testMode(other.testMode),
      testAppId(other.testAppId),
      testBannerId(other.testBannerId),
      testIntrestitialId(other.testIntrestitialId),
      testRewardedId(other.testRewardedId),
      testDevice(other.testDevice) {}

GoogleAds::~GoogleAds() = default;

void GoogleAds::Awake() {
    if (!instance_) {
        instance_ = this;
    }
}

void GoogleAds::Start() {}
void GoogleAds::Update() {}
void GoogleAds::OnDestroy() {}
void GoogleAds::DrainEvents() {}

ads::GoogleSdk* GoogleAds::Sdk() const {
    return engine().Services().Get<ads::GoogleSdk>();
}

void GoogleAds::RequestBanner(ads::GoogleAdPosition position) {
    (void)position;
}
void GoogleAds::HideBanner() {}
bool GoogleAds::isloadedBanner() {
    return false;
}
void GoogleAds::RequestInterstitial() {}
void GoogleAds::RequestRewardedVideoAds() {}
bool GoogleAds::ShowInterstitial() {
    return false;
}
bool GoogleAds::ShowRewardedAd() {
    return false;
}
bool GoogleAds::IsloadedRewardedAd() const {
    return rewardedAd_ && rewardedAd_->IsLoaded();
}
