#pragma once

// The second ad network's SDK on Android: every operation a call of its Java API through the
// Android bridge, every event back through our listeners (GoogleAdListener and the rewarded
// ad's load and show listeners) and JniAdEvents.
//
// The SDK raises its events on a Java thread of its own; each one runs its handler there, as
// GoogleSdk.h says (the wrapper only queues it). A handler of an ad object destroyed since, or
// of an SDK that is gone, is never called; Destroy waits for one already running. The calls
// themselves are made on the main thread. Loads asked for before the start has completed are
// made at the first delivery point after it (Pump, called by JniAds at the start of each
// frame's input step).
//
// A failed call (a Java exception included) is logged as "google: WHAT failed: REASON" and
// counts as nothing done. An ad object lives while a handle holding it does (see AdHandle) or
// while it is on screen, until its closed (or failed-to-show) event has run; then the next
// delivery point, or the next ad made, lets go of its Java side and its handlers, and its late
// events are dropped. (A replaced rewarded ad is never destroyed, only let go.)

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "src/ads/android/JniAdEvents.h"
#include "src/ads/android/JniCalls.h"
#include "src/ads/sdk/GoogleSdk.h"

namespace ads::jni {

class JniGoogleSdk final : public GoogleSdk, private JavaAdEventSink {
public:
    JniGoogleSdk(eng::AndroidBridge& bridge, eng::DebugLog& log, std::string activityClass);
    ~JniGoogleSdk() override;
    JniGoogleSdk(const JniGoogleSdk&) = delete;
    JniGoogleSdk& operator=(const JniGoogleSdk&) = delete;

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

    // Makes the loads that waited for the start, once it has completed (main thread).
    void Pump();
    const std::string& lastError() const { return java_.lastError(); }

private:
    // The Java side of an ad is touched on the main thread only; its handlers under mutex_.
    struct Ad {
        AdFormat format = AdFormat::Banner;
        eng::JavaRef object;
        eng::JavaRef listener;      // banner and interstitial events; a rewarded ad's load
        eng::JavaRef showListener;  // a rewarded ad's show
        GoogleBannerEvents banner;
        GoogleInterstitialEvents interstitial;
        GoogleRewardedEvents rewarded;
        std::weak_ptr<const void> held;        // the handles' hold
        std::shared_ptr<const void> onScreen;  // ours, while the ad shows (under mutex_)
    };

    void OnJavaAdEvent(std::int32_t ad, std::string_view event, const std::string& text) override;
    AdHandle Keep(AdFormat format, eng::JavaRef object, eng::JavaRef listener,
                  eng::JavaRef showListener);
    eng::JavaRef NewListener(const char* className, std::uint32_t ad);
    eng::JavaResult Request(const GoogleAdRequest& request);
    void StartLoad(AdHandle ad, const GoogleAdRequest& request);
    const Ad* Find(AdHandle ad) const;
    void ReleaseJava(Ad& ad);
    void OnScreen(AdHandle ad, std::shared_ptr<const void> hold);
    // Lets go of the ads nobody holds and that are not on screen (main thread).
    void Collect();

    mutable JniCalls java_;
    std::int32_t sink_ = 0;
    std::mutex mutex_;  // the ads' handlers and the start's, held while one runs
    std::map<std::uint32_t, Ad> ads_;
    std::function<void()> onComplete_;
    eng::JavaRef initListener_;
    std::atomic<bool> started_{false};
    std::vector<std::pair<AdHandle, GoogleAdRequest>> waiting_;
    std::uint32_t next_ = 1;
};

}  // namespace ads::jni
