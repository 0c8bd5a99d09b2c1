/*
 * Maps linear progress to eased progress, one closed formula per curve, each running from 0 to 1.
 */
#include "engine/ui/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace eng {

float Evaluate(Ease ease, float t) {
    // Progress outside the range holds the end value, so 1.2 gives the same as 1.
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The two halves meet at 0.5, where both give 0.5.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1.0f - t;
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            // Starts at 0, peaks near 1.1 at about t = 0.58, then settles back to 1.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(kPi * t);
    }
    return t;
}

}  // namespace eng
