#pragma once

// The ad networks' and the analytics SDK's own SDKs on Android, as the game's services.
//
// The app makes one per engine on Android, after the engine and before the first scene, in
// place of the simulated networks:
//   ads::jni::JniAds ads(engine, bridge, env);
// It registers the native method our Java listeners call, registers ads::FacebookSdk,
// ads::GoogleSdk, ads::VeltraSdk and ads::AnalyticsSdk on the engine's services, and plugs
// itself into the frame loop: at the start of each frame's input step the callbacks that came
// from Java since the last frame are delivered. Its destructor removes them (destroy it after
// the scene objects that use it, before the engine and the bridge).

#include <jni.h>

#include <string>

#include "engine/core/System.h"
#include "src/ads/android/JniAnalyticsSdk.h"
#include "src/ads/android/JniFacebookSdk.h"
#include "src/ads/android/JniGoogleSdk.h"
#include "src/ads/android/JniVeltraSdk.h"

namespace eng {
class AndroidBridge;
class Engine;
}  // namespace eng

namespace ads::jni {

class JniAds final : public eng::ISystem {
public:
    // The game's activity: its static "currentActivity" is the running one, and its static
    // placeBanner lays out banner views.
    static constexpr const char* kActivityClass = "com.tessaro.rimblade.RimbladeActivity";

    JniAds(eng::Engine& engine, eng::AndroidBridge& bridge, JNIEnv& env,
           const std::string& activityClass = kActivityClass);
    ~JniAds() override;
    JniAds(const JniAds&) = delete;
    JniAds& operator=(const JniAds&) = delete;

    void ReadInput() override;

    JniFacebookSdk& facebook() { return facebook_; }
    JniGoogleSdk& google() { return google_; }
    JniVeltraSdk& veltra() { return veltra_; }
    JniAnalyticsSdk& analytics() { return analytics_; }

private:
    eng::Engine& engine_;
    JniFacebookSdk facebook_;
    JniGoogleSdk google_;
    JniVeltraSdk veltra_;
    JniAnalyticsSdk analytics_;
};

}  // namespace ads::jni
