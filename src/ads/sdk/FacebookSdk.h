#pragma once

// The first ad network's SDK, as FacebookAds uses it: one banner view, interstitials and
// rewarded videos, each an ad object named by an AdHandle.
//
// An engine service (engine.Services().Register<ads::FacebookSdk>(&sdk)); the app chooses the
// implementation (the simulated network on the desktop).
// - Initialize() starts the SDK; IsInitialized() is true from then on for the rest of the run.
// - Create*() makes an ad object; Register() ties it to the wrapper's scene object: its
//   callbacks are delivered on the main thread, never inside the call that caused them, and
//   dropped once that object is destroyed. Set*Callbacks() replaces the object's handlers.
// - Load() starts a load; its result arrives through didLoad / didFail.
// - ShowBanner() displays a loaded banner; Show() displays a loaded interstitial or rewarded
//   video and returns whether it did (false for an object that is not loaded); its close
//   arrives through didClose, or through screenDestroyed when the ad screen went away without
//   one.
// - IsValid() is true while the object exists and is loaded; Dispose() releases it (its
//   screen goes too, and no callback of it follows).

#include <functional>
#include <string>
#include <string_view>

#include "src/ads/sdk/AdTypes.h"

namespace eng {
class GameObject;
}

namespace ads {

enum class FacebookBannerPosition : std::uint8_t { Custom, Top, Bottom };

struct FacebookBannerCallbacks {
    std::function<void()> didLoad;
    std::function<void(const std::string& error)> didFail;
    std::function<void()> impression;
    std::function<void()> clicked;
};

struct FacebookInterstitialCallbacks {
    std::function<void()> didLoad;
    std::function<void(const std::string& error)> didFail;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> didClose;
    std::function<void()> screenDestroyed;
};

struct FacebookRewardedCallbacks {
    std::function<void()> didLoad;
    std::function<void(const std::string& error)> didFail;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> complete;
    std::function<void()> validated;
    std::function<void()> notValidated;
    std::function<void()> didClose;
    std::function<void()> screenDestroyed;
};

class FacebookSdk {
public:
    static constexpr int kBannerHeight = 50;

    virtual ~FacebookSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void SetUrlPrefix(std::string_view prefix) = 0;

    virtual AdHandle CreateBannerView(std::string_view placementId, int height) = 0;
    virtual AdHandle CreateInterstitial(std::string_view placementId) = 0;
    virtual AdHandle CreateRewardedVideo(std::string_view placementId) = 0;
    virtual void Register(AdHandle ad, eng::GameObject& owner) = 0;
    virtual void SetBannerCallbacks(AdHandle ad, FacebookBannerCallbacks callbacks) = 0;
    virtual void SetInterstitialCallbacks(AdHandle ad, FacebookInterstitialCallbacks callbacks) = 0;
    virtual void SetRewardedCallbacks(AdHandle ad, FacebookRewardedCallbacks callbacks) = 0;

    virtual void Load(AdHandle ad) = 0;
    // `customY` is used with FacebookBannerPosition::Custom only.
    virtual void ShowBanner(AdHandle banner, FacebookBannerPosition position, float customY) = 0;
    virtual bool Show(AdHandle ad) = 0;
    virtual bool IsValid(AdHandle ad) const = 0;
    virtual void Dispose(AdHandle ad) = 0;
};

}  // namespace ads
