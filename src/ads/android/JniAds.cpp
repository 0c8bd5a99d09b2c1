/*
 * Ties the four SDK wrappers to one engine for as long as this object lives. The constructor
 * registers the Java callback, then the services, then the frame step. ReadInput delivers once per
 * frame, and the destructor takes back the frame step first and the services after it.
 */
#include "src/ads/android/JniAds.h"

#include "engine/core/Engine.h"

namespace ads::jni {
namespace {

template <class Service>
void Unregister(eng::ServiceRegistry& services, Service* mine) {
    // A service that something else has registered in the meantime stays in place.
    if (services.Get<Service>() == mine) {
        services.Unregister<Service>();
    }
}

}  // namespace

JniAds::JniAds(eng::Engine& engine, eng::AndroidBridge& bridge, JNIEnv& env,
               const std::string& activityClass)
    : engine_(engine),
      facebook_(bridge, engine.log(), activityClass),
      google_(bridge, engine.log(), activityClass),
      veltra_(bridge, engine.log(), activityClass),
      analytics_(bridge, engine.log(), activityClass) {
    // A failure is logged and construction goes on: the services are still registered, but no
    // callbacks arrive.
    if (std::string error; !JniAdEvents::RegisterNatives(env, error)) {
        engine.log().Log("ads: no callbacks from the networks: " + error);
    }
    eng::ServiceRegistry& services = engine.Services();
    services.Register<FacebookSdk>(&facebook_);
    services.Register<GoogleSdk>(&google_);
    services.Register<VeltraSdk>(&veltra_);
    services.Register<AnalyticsSdk>(&analytics_);
    engine.AddSystem(*this);
}

JniAds::~JniAds() {
    engine_.RemoveSystem(*this);
    eng::ServiceRegistry& services = engine_.Services();
    Unregister<FacebookSdk>(services, &facebook_);
    Unregister<GoogleSdk>(services, &google_);
    Unregister<VeltraSdk>(services, &veltra_);
    Unregister<AnalyticsSdk>(services, &analytics_);
}

void JniAds::ReadInput() {
    google_.Pump();
    facebook_.DeliverEvents();
    veltra_.DeliverEvents();
    analytics_.Pump();
}

}  // namespace ads::jni
