#pragma once

// Finding the button that `click NAME` presses: the one live scene object of that exact name
// (survivors of scene loads included, inactive ones too, so that the error can say why), whose
// button a finger could reach at its centre.

#include <optional>
#include <string>
#include <string_view>

#include "app/RunnerHost.h"
#include "engine/core/Math.h"

namespace eng {
class Scene;
}

namespace rimblade {

struct ClickTarget {
    std::optional<eng::Vec2> centre;  // canvas pixels; empty when it cannot be pressed
    std::string error;                // why not
};

ClickTarget FindClickTarget(const eng::Scene& scene, RunnerHost& host, std::string_view name);

}  // namespace rimblade
