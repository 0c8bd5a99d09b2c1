#pragma once

// The first ad network's SDK on Android: every operation a call of its Java API through the
// Android bridge, every callback back through our listener (FacebookAdListener) and
// JniAdEvents.
//
// The SDK calls its listeners on a Java thread; the callbacks are queued there and run by
// DeliverEvents on the main thread, once a frame (JniAds calls it at the start of the input
// step), in arrival order, so none ever runs inside the call that caused it. Callbacks of an ad
// disposed since, or registered with a scene object destroyed since, are dropped.
//
// An ad object lives while a handle holding it does (see AdHandle) or while it is on screen,
// until its close or the end of its screen has been delivered; then the next delivery, or the
// next ad made, lets go of its Java object and listener, and drops its callbacks still due.
//
// A failed call (a Java exception included) is logged as "facebook: WHAT failed: REASON" and
// counts as nothing done: no ad object made, not shown, not valid, not initialized.
//
// Banner views are laid out by the game's activity: its static placeBanner(View, gravity, y),
// with Android's gravity flags and y in density points from that edge.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/ads/android/JniAdEvents.h"
#include "src/ads/android/JniCalls.h"
#include "src/ads/sdk/FacebookSdk.h"

namespace ads::jni {

class JniFacebookSdk final : public FacebookSdk, private JavaAdEventSink {
public:
    JniFacebookSdk(eng::AndroidBridge& bridge, eng::DebugLog& log, std::string activityClass);
    ~JniFacebookSdk() override;
    JniFacebookSdk(const JniFacebookSdk&) = delete;
    JniFacebookSdk& operator=(const JniFacebookSdk&) = delete;

    bool IsInitialized() const override;
    void Initialize() override;
    void SetUrlPrefix(std::string_view prefix) override;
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

    // Runs the callbacks that arrived since the last call, on the main thread.
    void DeliverEvents();
    const std::string& lastError() const { return java_.lastError(); }

private:
    struct Ad {
        AdFormat format = AdFormat::Banner;
        eng::JavaRef object;
        eng::JavaRef listener;
        eng::Ref<eng::GameObject> owner;
        bool registered = false;
        FacebookBannerCallbacks banner;
        FacebookInterstitialCallbacks interstitial;
        FacebookRewardedCallbacks rewarded;
        std::weak_ptr<const void> held;        // the handles' hold
        std::shared_ptr<const void> onScreen;  // ours, while the ad shows
    };
    struct Event {
        std::int32_t ad = 0;
        std::string name;
        std::string text;
    };

    void OnJavaAdEvent(std::int32_t ad, std::string_view event, const std::string& text) override;
    AdHandle Create(AdFormat format, std::vector<eng::JavaValue> args);
    Ad* Find(AdHandle ad);
    const Ad* Find(AdHandle ad) const;
    void Run(const Ad& ad, const Event& event);
    // Lets go of the ads nobody holds and that are not on screen.
    void Collect();

    mutable JniCalls java_;
    std::int32_t sink_ = 0;
    std::mutex inboxMutex_;
    std::vector<Event> inbox_;
    std::map<std::uint32_t, Ad> ads_;
    std::uint32_t next_ = 1;
};

}  // namespace ads::jni
