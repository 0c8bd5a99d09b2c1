#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Shows a button a while after its panel is shown (a "no thanks" that lets the offer be seen
// first), and hides it again whenever the panel goes, so it always comes back with the delay.
class SetActive : public eng::Cloneable<SetActive> {
public:
    eng::Ref<eng::GameObject> button;
    float delay = 0.0f;  // seconds after the panel is shown

    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const eng::CloneMap& map) override;

private:
    void show();
};
