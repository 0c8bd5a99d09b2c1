#pragma once

// The analytics and crash-report SDK, as AnalyticsInit uses it.
//
// An engine service (engine.Services().Register<ads::AnalyticsSdk>(&sdk)); the app chooses the
// implementation (the simulated one records what it was told and sends nothing).
// - CheckAndFixDependencies() starts the SDK's dependency check; `done` is called once, on a
//   worker thread of the SDK's, with the outcome. It must touch no game state.
// - SetAnalyticsCollectionEnabled() may be called from any thread.

#include <cstdint>
#include <functional>

namespace ads {

enum class DependencyStatus : std::uint8_t {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
};

}  // namespace ads
