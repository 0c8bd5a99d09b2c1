#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// The screens of the play scene. For now it is reachable through Instance (the newest one
// wins) and keeps what the match flow asked it to show; the screens come with the UI.
class UIManager : public eng::Cloneable<UIManager> {
public:
    static UIManager* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    // Recolour the knife-count icons: the last `knifeCount` are knives still to throw.
    void UpdateKnifesImg(int knifeCount, eng::Color disableColor, eng::Color enableColor);
    void SetBossName(std::string name);

    int updateKnifesImgCalls() const { return updateKnifesImgCalls_; }
    int lastKnifeCount() const { return lastKnifeCount_; }
    eng::Color lastDisableColor() const { return lastDisableColor_; }
    eng::Color lastEnableColor() const { return lastEnableColor_; }
    const std::string& bossName() const { return bossName_; }

private:
    static eng::Ref<UIManager> instance_;

    int updateKnifesImgCalls_ = 0;
    int lastKnifeCount_ = 0;
    eng::Color lastDisableColor_;
    eng::Color lastEnableColor_;
    std::string bossName_;
};
