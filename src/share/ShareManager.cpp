#include "src/share/ShareManager.h"

namespace Tessaro {

eng::Ref<ShareManager> ShareManager::instance_;

void ShareManager::Awake() {
    if (instance_ && instance_.get() != this && !instance_->isDestroying()) {
        DestroyImmediate(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

void ShareManager::OnDestroy() {
    if (instance_.get() == this) {
        instance_ = nullptr;
    }
}

void ShareManager::CreateScreenshot() {
    ++screenshotRequests_;
    screenshotPath_ = screenshotName;
}

}  // namespace Tessaro
