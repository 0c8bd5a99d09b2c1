#pragma once

// The third ad network's SDK, as VeltraAds uses it: full-screen videos by named placements,
// reported to one listener.
//
// An engine service (engine.Services().Register<ads::VeltraSdk>(&sdk)); the app chooses the
// implementation (the simulated network on the desktop).
// - AddListener() registers the listener; its four callbacks are delivered on the main thread,
//   never inside the call that caused them. RemoveListener() ends the delivery (a wrapper
//   removes itself when destroyed).
// - Initialize() starts the SDK, which then reports placements as they become ready.
// - IsReady() tells whether a placement can be shown; Show() plays it and returns whether it
//   did (false when it was not ready). The outcome arrives through OnVeltraAdDidFinish.

#include <string>
#include <string_view>

namespace ads {

enum class VeltraShowResult : std::uint8_t { Failed, Skipped, Finished };

class VeltraListener {
public:
    virtual ~VeltraListener() = default;
    virtual void OnVeltraAdsReady(const std::string& placementId) = 0;
    virtual void OnVeltraAdsDidError(const std::string& message) = 0;
    virtual void OnVeltraAdsDidStart(const std::string& placementId) = 0;
    virtual void OnVeltraAdsDidFinish(const std::string& placementId, VeltraShowResult result) = 0;
};

class VeltraSdk {
public:
    virtual ~VeltraSdk() = default;

    virtual void AddListener(VeltraListener& listener) = 0;
    virtual void RemoveListener(VeltraListener& listener) = 0;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsReady(std::string_view placementId) const = 0;
    virtual bool Show(std::string_view placementId) = 0;
};

}  // namespace ads
