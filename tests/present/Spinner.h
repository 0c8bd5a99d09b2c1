#pragma once

// Turns its object about the screen's axis at a steady speed, every frame by the frame's time.

#include "engine/core/Component.h"

namespace eng::demo {

class Spinner : public Cloneable<Spinner> {
public:
    float degreesPerSecond = 90.0f;  // counter-clockwise

    void Update() override;
};

}  // namespace eng::demo
