#include "src/ads/FacebookAds.h"

eng::StaticInstance<FacebookAds> FacebookAds::instance_;

void FacebookAds::Awake() {
    if (!instance_) {
        instance_ = this;
    }
}
