#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace eng {
class Time;
}

// The full-screen panel's fade: its alpha goes from that of `from` to `toAlpha` over
// `seconds` of game time, a step each frame, the colour kept. The fade runs its full time even
// when the panel is gone meanwhile (or was never set), so what follows it keeps its moment.
class PanelFade {
public:
    static eng::Routine Fade(const eng::Time& time, eng::Ref<eng::Image> panel, eng::Color from,
                             float toAlpha, float seconds);
};
