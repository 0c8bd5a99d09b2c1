#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Chooses the target's skin by level. For now it is reachable through Instance and counts
// the refreshes it is asked for; the skins themselves come with the target skins.
class MyScript : public eng::Cloneable<MyScript> {
public:
    static MyScript* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    // Apply the skin of the level being played.
    void UpdateSprites();
    int updateSpritesCalls() const { return updateSpritesCalls_; }

private:
    static eng::Ref<MyScript> instance_;
    int updateSpritesCalls_ = 0;
};
