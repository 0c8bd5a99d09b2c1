#include "src/ads/sim/SimAnalytics.h"

#include <utility>

namespace ads::sim {

SimAnalytics::~SimAnalytics() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    if (check_.joinable()) {
        check_.join();
    }
}

void SimAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    if (check_.joinable()) {
        return;  // one check per run of the SDK
    }
    check_ = std::thread([this, done = std::move(done)] {
        std::unique_lock lock(mutex_);
        const auto wait = std::chrono::duration<float>(config_.checkSeconds);
        if (stop_.wait_for(lock, wait, [this] { return stopping_; })) {
            return;  // the app ends first: the check never completes
        }
        lock.unlock();
        if (done) {
            done(DependencyStatus::Available);
        }
    });
}

}  // namespace ads::sim
