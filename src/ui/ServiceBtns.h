#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Animator.h"

// A row of animated buttons that come in one after another each time the row is shown: every
// button waits just off the left edge of the screen until its animator is switched on.
class ServiceBtns : public eng::Cloneable<ServiceBtns> {
public:
    // Where the buttons wait, in canvas pixels: just off the left edge.
    static constexpr float kWaitingX = -67.0f;

    // The animated buttons in the order they come in (at least four).
    std::vector<eng::Ref<eng::Animator>> animators;
    // The next animator to switch on.
    int index = 0;

    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const eng::CloneMap& map) override;

private:
    eng::Routine EnableAnimators();
    void EnableNext(bool advance);
};
