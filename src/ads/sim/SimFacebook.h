#pragma once

// The first network as simulated: ad objects that load after the format's time and fill by
// its rate, shown through the ad screen, their callbacks delivered at the frame's delivery
// point to ads whose owner still exists. An ad lives while a handle holding it does, or while
// it is on screen (until its close has been delivered); then Collect lets it go with all its
// pending callbacks.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/ads/sdk/FacebookSdk.h"
#include "src/ads/sim/SimAdTable.h"
#include "src/ads/sim/SimContext.h"

namespace ads::sim {

class SimFacebook final : public FacebookSdk {
public:
    SimFacebook(SimContext& context, const SimulatedFacebook& config);
    ~SimFacebook() override;

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;
    void SetUrlPrefix(std::string_view prefix) override { urlPrefix_ = std::string(prefix); }
    AdHandle CreateBannerView(std::string_view placementId, int height) override;
    AdHandle CreateInterstitial(std::string_view placementId) override;
    AdHandle CreateRewardedVideo(std::string_view placementId) override;
    void Register(AdHandle ad, eng::GameObject& owner) override;
    void SetBannerCallbacks(AdHandle ad, FacebookBannerCallbacks callbacks) override;
    void SetInterstitialCallbacks(AdHandle ad, FacebookInterstitialCallbacks callbacks) override;
    void SetRewardedCallbacks(AdHandle ad, FacebookRewardedCallbacks callbacks) override;
    void Load(AdHandle ad) override;
    void ShowBanner(AdHandle banner, FacebookBannerPosition position, float customY) override;
    bool Show(AdHandle ad) override;
    bool IsValid(AdHandle ad) const override;
    void Dispose(AdHandle ad) override;

    // The runner's event on the newest ad of `format`; "" when sent, else why not.
    std::string Raise(AdFormat format, std::string_view event, std::string_view message);
    // Lets go of the ads nobody holds and that are not on screen.
    void Collect();
    // The ad objects of `format` the network keeps now.
    std::size_t Kept(AdFormat format) const;

private:
    enum class State { Created, Loading, Loaded, Showing, Closed };
    struct Ad {
        AdFormat format = AdFormat::Banner;
        eng::Ref<eng::GameObject> owner;
        bool registered = false;
        FacebookBannerCallbacks banner;
        FacebookInterstitialCallbacks interstitial;
        FacebookRewardedCallbacks rewarded;
        State state = State::Created;
        AdScreenId screen = 0;
        bool completed = false;
        std::weak_ptr<const void> held;        // the handles' hold
        std::shared_ptr<const void> onScreen;  // the network's own, while the ad shows
    };

    AdHandle Make(AdFormat format);
    Ad* Find(AdHandle ad);
    const SimulatedFormat& FormatOf(AdFormat format) const;
    // Delivers `call` at the next point if the ad still exists and its owner too.
    void Deliver(AdHandle ad, std::function<void(Ad&)> call);
    void StartLoad(AdHandle ad);
    void Finish(AdHandle ad, bool filled, const std::string& message);
    void OnScreenClosed(AdHandle ad, bool rewardEarned);
    void CloseScreen(Ad& ad);
    // The network lets go of its own hold once what is delivered now has been.
    void EndShow(AdHandle ad);

    SimContext& context_;
    SimulatedFacebook config_;
    bool initialized_ = false;
    std::string urlPrefix_;
    std::vector<AdHandle> waitingForStart_;
    SimAdTable<Ad> ads_;
};

}  // namespace ads::sim
