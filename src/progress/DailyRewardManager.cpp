#include "src/progress/DailyRewardManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Tessaro {

eng::Ref<DailyRewardManager> DailyRewardManager::instance_;

void DailyRewardManager::Awake() {
    if (instance_ && instance_.get() != this && !instance_->isDestroying()) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

void DailyRewardManager::OnDestroy() {
    if (instance_.get() == this) {
        instance_ = nullptr;
    }
}

DailyRewardManager::Ticks DailyRewardManager::Now() const {
    return std::chrono::duration_cast<Ticks>(
        std::chrono::duration<double>(engine().time().timeAsDouble()));
}

DailyRewardManager::Ticks DailyRewardManager::TimeUntilNextReward() const {
    return nextRewardTime_ - Now();
}

void DailyRewardManager::ResetNextRewardTime() {
    ++resetRequests_;
    const std::chrono::seconds wait = std::chrono::hours(rewardHours) +
                                      std::chrono::minutes(rewardMinutes) +
                                      std::chrono::seconds(rewardSeconds);
    nextRewardTime_ = Now() + wait;
}

void DailyRewardManager::SetTimeUntilNextReward(Ticks remaining) {
    nextRewardTime_ = Now() + remaining;
}

}  // namespace Tessaro
