#pragma once

// The third ad network's SDK on Android: every operation a static call of its Java API through
// the Android bridge, the four callbacks back through our one listener (VeltraAdListener) and
// JniAdEvents.
//
// The SDK calls its listener on a Java thread; the callbacks are queued there and run by
// DeliverEvents on the main thread, once a frame (JniAds calls it at the start of the input
// step), in arrival order, to the listeners registered at that moment: never inside the call
// that caused them. A failed call (a Java exception included) is logged as
// "veltra: WHAT failed: REASON" and counts as nothing done (not ready, not shown).

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "src/ads/android/JniAdEvents.h"
#include "src/ads/android/JniCalls.h"
#include "src/ads/sdk/VeltraSdk.h"

namespace ads::jni {

class JniVeltraSdk final : public VeltraSdk, private JavaAdEventSink {
public:
    JniVeltraSdk(eng::AndroidBridge& bridge, eng::DebugLog& log, std::string activityClass);
    ~JniVeltraSdk() override;
    JniVeltraSdk(const JniVeltraSdk&) = delete;
    JniVeltraSdk& operator=(const JniVeltraSdk&) = delete;

    void AddListener(VeltraListener& listener) override;
    void RemoveListener(VeltraListener& listener) override;
    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placementId) const override;
    bool Show(std::string_view placementId) override;

    // Runs the callbacks that arrived since the last call, on the main thread.
    void DeliverEvents();
    const std::string& lastError() const { return java_.lastError(); }

private:
    struct Event {
        std::string name;
        std::string text;
    };

    void OnJavaAdEvent(std::int32_t ad, std::string_view event, const std::string& text) override;
    static void Run(VeltraListener& listener, const Event& event);
    void StopListening();

    mutable JniCalls java_;
    std::int32_t sink_ = 0;
    eng::JavaRef javaListener_;
    std::vector<VeltraListener*> listeners_;
    std::mutex inboxMutex_;
    std::vector<Event> inbox_;
};

}  // namespace ads::jni
