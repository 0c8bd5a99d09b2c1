#pragma once

// The second ad network's SDK, as GoogleAds uses it: banner views, interstitials and rewarded
// ads, each an ad object named by an AdHandle, loaded with an AdRequest.
//
// An engine service (engine.Services().Register<ads::GoogleSdk>(&sdk)); the app chooses the
// implementation (the simulated network on the desktop).
//
// THREADS: every handler given to this SDK (the initialization handler included) is called
// on a thread of the SDK's own, never on the main thread and never inside the call that caused
// it. The calls below may be made from the main thread only. After Destroy() or the SDK's end
// no handler of that object is called again; a handler already running finishes first.
// - Initialize() starts the SDK; `onComplete` is called once when it is ready. Loads asked for
//   before that wait and start then.
// - Create*() makes an ad object, Subscribe() gives it its handlers (replacing any), Load()
//   starts a load whose result arrives through loaded / failedToLoad.
// - IsLoaded() is the SDK's own live answer; it may change at any moment from the SDK's
//   thread, so the wrapper keeps its own view from the events it has handled.
// - Show() displays a loaded interstitial or rewarded ad and returns whether it did.
// - Destroy() releases a banner view or an interstitial (rewarded ads are never destroyed,
//   they are dropped when replaced).

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/ads/sdk/AdTypes.h"

namespace ads {

enum class GoogleAdPosition : std::uint8_t {
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Center
};

// What every load carries.
struct GoogleAdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    bool childDirectedSet = false;
    bool childDirected = false;
    std::vector<std::pair<std::string, std::string>> extras;
};

class GoogleAdRequestBuilder {
public:
    GoogleAdRequestBuilder& AddTestDevice(std::string device);
    GoogleAdRequestBuilder& AddKeyword(std::string keyword);
    GoogleAdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
    GoogleAdRequestBuilder& AddExtra(std::string key, std::string value);
    GoogleAdRequest Build() const { return request_; }

private:
    GoogleAdRequest request_;
};

struct GoogleBannerEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

struct GoogleInterstitialEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

struct GoogleRewardedEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void()> earnedReward;
    std::function<void()> closed;
};

class GoogleSdk {
public:
    virtual ~GoogleSdk() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;

    // The standard banner size (320 x 50) at `position`.
    virtual AdHandle CreateBannerView(std::string_view adUnitId, GoogleAdPosition position) = 0;
    virtual AdHandle CreateInterstitial(std::string_view adUnitId) = 0;
    virtual AdHandle CreateRewardedAd(std::string_view adUnitId) = 0;
    virtual void Subscribe(AdHandle banner, GoogleBannerEvents events) = 0;
    virtual void Subscribe(AdHandle interstitial, GoogleInterstitialEvents events) = 0;
    virtual void Subscribe(AdHandle rewarded, GoogleRewardedEvents events) = 0;

    virtual void Load(AdHandle ad, const GoogleAdRequest& request) = 0;
    virtual bool IsLoaded(AdHandle ad) const = 0;
    virtual bool Show(AdHandle ad) = 0;
    virtual void Destroy(AdHandle ad) = 0;
};

}  // namespace ads
