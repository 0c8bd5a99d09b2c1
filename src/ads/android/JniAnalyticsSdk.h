#pragma once

// The analytics SDK on Android: the dependency check and the collection switch as calls of its
// Java API through the Android bridge; the check's end back through our listener
// (AnalyticsCheckListener) and JniAdEvents.
//
// `done` runs on the Java thread that ends the check. The collection switch may be asked for on
// any thread; the bridge is the main thread's, so a switch asked for elsewhere is made at the
// next delivery point (Pump, called by JniAds at the start of each frame's input step). A
// failed call is logged as "analytics: WHAT failed: REASON"; a check that cannot be started
// never completes.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "src/ads/android/JniAdEvents.h"
#include "src/ads/android/JniCalls.h"
#include "src/ads/sdk/AnalyticsSdk.h"

namespace ads::jni {

class JniAnalyticsSdk final : public AnalyticsSdk, private JavaAdEventSink {
public:
    JniAnalyticsSdk(eng::AndroidBridge& bridge, eng::DebugLog& log, std::string activityClass);
    ~JniAnalyticsSdk() override;
    JniAnalyticsSdk(const JniAnalyticsSdk&) = delete;
    JniAnalyticsSdk& operator=(const JniAnalyticsSdk&) = delete;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;

    // Makes the switch asked for off the main thread (main thread).
    void Pump();
    const std::string& lastError() const { return java_.lastError(); }

private:
    void OnJavaAdEvent(std::int32_t ad, std::string_view event, const std::string& text) override;
    void Switch(bool enabled);

    JniCalls java_;
    std::int32_t sink_ = 0;
    std::thread::id mainThread_ = std::this_thread::get_id();
    bool checking_ = false;
    std::mutex mutex_;
    std::function<void(DependencyStatus)> done_;
    std::optional<bool> pendingSwitch_;
};

}  // namespace ads::jni
