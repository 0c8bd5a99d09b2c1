#include "src/ads/GoogleAds.h"

eng::Ref<GoogleAds> GoogleAds::instance_;

void GoogleAds::Awake() {
    if (!instance_) {
        instance_ = this;
    }
}
