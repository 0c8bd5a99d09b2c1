#include "src/ads/GoogleAds.h"

eng::StaticInstance<GoogleAds> GoogleAds::instance_;

void GoogleAds::Awake() {
    if (!instance_) {
        instance_ = this;
    }
}
