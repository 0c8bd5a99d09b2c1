#pragma once

#include "engine/core/Component.h"

// Removes its object a fixed time after the object is shown (a short-lived effect or label).
class DestroySelf : public eng::Cloneable<DestroySelf> {
public:
    float time = 0.0f;  // seconds the object lives

    void OnEnable() override;
};
