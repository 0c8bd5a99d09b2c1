#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"

// The wrapper of one ad network. For now it only answers whether a rewarded video is ready
// (never, until the network is wired in); the first wrapper created keeps Instance.
class VeltraAds : public eng::Cloneable<VeltraAds> {
public:
    static VeltraAds* Instance() { return instance_.get(); }

    // The rewarded placement is ready.
    bool isloadedRewardedVideoAd = false;

    int StartOrder() const override { return eng::StartOrder::Sdk; }
    void Awake() override;

private:
    static eng::StaticInstance<VeltraAds> instance_;
};
