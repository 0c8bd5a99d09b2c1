#pragma once

// A small keyframe clip: tracks of position offset, scale factor, alpha and colour, each
// optional. Between keys values are interpolated by the clip's curve; before the first key the
// first value holds, after the last the last.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

template <class T>
struct Keyframe {
    float time = 0.0f;
    T value{};
};

enum class KeyCurve : unsigned char { Linear, Smooth, Step };

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    KeyCurve curve = KeyCurve::Linear;
    std::vector<Keyframe<Vec2>> position;  // offset from the rest place
    std::vector<Keyframe<Vec2>> scale;     // factor of the rest scale
    std::vector<Keyframe<float>> alpha;    // the look's alpha
    std::vector<Keyframe<Color>> color;    // the look's whole colour

    // The clip's time for `elapsed` seconds of playing (wrapped when looping, held at the end).
    float LocalTime(float elapsed) const;
    bool Finished(float elapsed) const { return !loop && elapsed >= length; }
};

// The track's value at `time` (the tracks must not be empty).
Vec2 Sample(const std::vector<Keyframe<Vec2>>& keys, float time, KeyCurve curve);
float Sample(const std::vector<Keyframe<float>>& keys, float time, KeyCurve curve);
Color Sample(const std::vector<Keyframe<Color>>& keys, float time, KeyCurve curve);

}  // namespace eng
