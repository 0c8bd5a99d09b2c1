#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"

// Decides which ad network shows an advertisement. For now only the rewarded video that the
// revive screen asks for: it is counted and answered with whether a network had one ready
// (the networks are not wired in yet, so nothing is shown). The first manager wins and
// survives scene loads.
class AdManager : public eng::Cloneable<AdManager> {
public:
    static AdManager* Instance() { return instance_.get(); }

    int StartOrder() const override { return eng::StartOrder::AppManager; }
    void Awake() override;
    void OnDestroy() override;

    // Shows a rewarded video from the first network that has one ready; false when no network
    // had one, so nothing will ever report back about this request.
    bool RewardedVideo();

private:
    static eng::StaticInstance<AdManager> instance_;
};
