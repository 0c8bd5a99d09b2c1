/*
 * A coroutine adds up frame times and blends from the fixed start colour, so the panel's colour
 * depends on the time elapsed, not on the previous frame's colour.
 */
#include "src/ui/PanelFade.h"

#include "engine/core/Time.h"

eng::Routine PanelFade::Fade(const eng::Time& time, eng::Ref<eng::Image> panel, eng::Color from,
                             float toAlpha, float seconds) {
    const eng::Color to{from.r, from.g, from.b, toAlpha};
    float t = 0.0f;
    while (t < seconds) {
        // Time is added before the colour is set, so the last step reaches `seconds` and, clamped
        // to 1, lands exactly on `toAlpha`.
        t += time.deltaTime();
        if (panel) {
            panel->color = eng::Lerp(from, to, eng::Clamp01(t / seconds));
        }
        co_await eng::WaitNextFrame();
    }
}
