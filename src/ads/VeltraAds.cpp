#include "src/ads/VeltraAds.h"

eng::StaticInstance<VeltraAds> VeltraAds::instance_;

void VeltraAds::Awake() {
    if (!instance_) {
        instance_ = this;
    }
}
