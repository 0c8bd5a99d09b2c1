#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"

// The wrapper of one ad network. For now it only answers whether a rewarded video is ready
// (never, until the network is wired in); the first wrapper created keeps Instance.
class GoogleAds : public eng::Cloneable<GoogleAds> {
public:
    static GoogleAds* Instance() { return instance_.get(); }

    // A rewarded ad is loaded; false while there is none.
    bool IsloadedRewardedAd() const { return false; }

    int StartOrder() const override { return eng::StartOrder::Sdk; }
    void Awake() override;

private:
    static eng::StaticInstance<GoogleAds> instance_;
};
