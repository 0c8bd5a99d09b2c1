#include "src/ads/FacebookAds.h"

eng::Ref<FacebookAds> FacebookAds::instance_;

void FacebookAds::Awake() {
    if (!instance_) {
        instance_ = this;
    }
}
