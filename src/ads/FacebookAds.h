#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"

// The wrapper of one ad network. For now it only answers whether a rewarded video is ready
// (never, until the network is wired in); the first wrapper created keeps Instance.
class FacebookAds : public eng::Cloneable<FacebookAds> {
public:
    static FacebookAds* Instance() { return instance_.get(); }

    // A rewarded video is loaded and not yet shown.
    bool IsLoadedRewardedAd() const { return isLoaded_; }

    int StartOrder() const override { return eng::StartOrder::Sdk; }
    void Awake() override;

private:
    static eng::StaticInstance<FacebookAds> instance_;
    bool isLoaded_ = false;
};
