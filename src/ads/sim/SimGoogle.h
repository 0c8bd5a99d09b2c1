#pragma once

// The second network as simulated: it starts after its start time, loads after the format's
// time and fills by its rate, shows through the ad screen, and raises every event on a worker
// thread of its own, in the order they happened.

#include <map>
#include <string>
#include <vector>

#include "src/ads/sdk/GoogleSdk.h"
#include "src/ads/sim/SimAdTable.h"
#include "src/ads/sim/SimContext.h"
#include "src/ads/sim/SimWorker.h"

namespace ads::sim {

class SimGoogle final : public GoogleSdk {
public:
    SimGoogle(SimContext& context, const SimulatedGoogle& config);
    ~SimGoogle() override;

    void Initialize(std::function<void()> onComplete) override;
    AdHandle CreateBannerView(std::string_view adUnitId, GoogleAdPosition position) override;
    AdHandle CreateInterstitial(std::string_view adUnitId) override;
    AdHandle CreateRewardedAd(std::string_view adUnitId) override;
    void Subscribe(AdHandle banner, GoogleBannerEvents events) override;
    void Subscribe(AdHandle interstitial, GoogleInterstitialEvents events) override;
    void Subscribe(AdHandle rewarded, GoogleRewardedEvents events) override;
    void Load(AdHandle ad, const GoogleAdRequest& request) override;
    bool IsLoaded(AdHandle ad) const override;
    bool Show(AdHandle ad) override;
    void Destroy(AdHandle ad) override;

    // Waits until the events handed to the worker have been raised.
    void FlushEvents() { worker_.Flush(); }

    std::string Raise(AdFormat format, std::string_view event, std::string_view message);
    // Lets go of the ads nobody holds and that are not on screen; no event of them follows.
    void Collect();
    // The ad objects of `format` the network keeps now.
    std::size_t Kept(AdFormat format) const;
    // The request the newest load carried, for checking what reaches the network.
    const GoogleAdRequest& lastRequest() const { return lastRequest_; }

private:
    enum class State { Created, Loading, Loaded, Showing, Closed };
    struct Ad {
        AdFormat format = AdFormat::Banner;
        GoogleBannerEvents banner;
        GoogleInterstitialEvents interstitial;
        GoogleRewardedEvents rewarded;
        State state = State::Created;
        AdScreenId screen = 0;
        SimWorker::Flag cancelled = std::make_shared<bool>(false);
        std::weak_ptr<const void> held;        // the handles' hold
        std::shared_ptr<const void> onScreen;  // the network's own, while the ad shows
    };

    Ad* Find(AdHandle ad);
    AdHandle Make(AdFormat format);
    const SimulatedFormat& FormatOf(AdFormat format) const;
    void Start();
    void StartLoad(AdHandle ad);
    void Finish(AdHandle ad, bool filled, const std::string& message);
    // Hands `event` (a copy of the handler, taken now) to the worker.
    void Send(const Ad& ad, std::function<void()> event);
    void OnScreenClosed(AdHandle ad, bool rewardEarned);
    void CloseScreen(Ad& ad);
    // What the network drops with an ad: its pending worker events and its screen.
    void Release(Ad& ad);

    SimContext& context_;
    SimulatedGoogle config_;
    std::function<void()> onStarted_;
    bool initializing_ = false;
    bool started_ = false;
    std::vector<AdHandle> waitingForStart_;
    SimAdTable<Ad> ads_;
    GoogleAdRequest lastRequest_;
    SimWorker::Flag sdkCancelled_ = std::make_shared<bool>(false);
    SimWorker worker_;  // last: joined first, while everything it might touch still exists
};

}  // namespace ads::sim
