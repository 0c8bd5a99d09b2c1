#pragma once

// The analytics SDK as simulated: the dependency check takes its time on a worker thread and
// reports the dependencies available; collection is recorded, never sent anywhere.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "src/ads/sdk/AnalyticsSdk.h"
#include "src/ads/sim/SimulatedAdsConfig.h"

namespace ads::sim {

class SimAnalytics final : public AnalyticsSdk {
public:
    explicit SimAnalytics(const SimulatedAnalytics& config) : config_(config) {}
    ~SimAnalytics() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool collectionEnabled() const { return enabled_; }

private:
    SimulatedAnalytics config_;
    std::atomic<bool> enabled_ = false;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread check_;
};

}  // namespace ads::sim
