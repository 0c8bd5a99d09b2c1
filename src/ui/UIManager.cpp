#include "src/ui/UIManager.h"

#include <utility>

#include "engine/core/GameObject.h"

eng::Ref<UIManager> UIManager::instance_;

void UIManager::Awake() {
    // The newest UI manager wins: an older one's screens go at once.
    if (instance_ && instance_.get() != this) {
        DestroyImmediate(instance_->gameObject());
    }
    instance_ = this;
}

void UIManager::OnDestroy() {
    if (instance_.get() == this) {
        instance_ = nullptr;
    }
}

void UIManager::UpdateKnifesImg(int knifeCount, eng::Color disableColor, eng::Color enableColor) {
    ++updateKnifesImgCalls_;
    lastKnifeCount_ = knifeCount;
    lastDisableColor_ = disableColor;
    lastEnableColor_ = enableColor;
}

void UIManager::SetBossName(std::string name) {
    bossName_ = std::move(name);
}
