#include "src/share/ShareManager.h"

#include "engine/core/Engine.h"
#include "engine/render/IRenderer.h"
#include "src/share/PersistentDataFolder.h"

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
    const auto* folder = engine().Services().Get<PersistentDataFolder>();
    auto* renderer = engine().Services().Get<eng::IRenderer>();
    screenshotPath_ = folder != nullptr ? (folder->path / screenshotName).string() : screenshotName;
    if (folder == nullptr || renderer == nullptr) {
        return;  // no folder of the player's to write into, or nothing that draws
    }
    // The frame being drawn now, at the screen's own size; each capture replaces the last.
    renderer->RequestCapture(screenshotPath_, 1.0f);
}

}  // namespace Tessaro
