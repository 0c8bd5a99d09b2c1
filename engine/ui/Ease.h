#pragma once

// The curves of the UI's tweens: progress 0..1 in, eased progress out (OutBack overshoots a
// little before settling, for pops).

namespace eng {

enum class Ease : unsigned char {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    InOutSine,
};

float Evaluate(Ease ease, float t);

}  // namespace eng
