/*
 * Turns playing time into a clip time and reads a track's value there. The three Sample overloads
 * share one template, which finds the pair of keys around the time and blends them by the clip's
 * curve.
 */
#include "engine/ui/AnimationClip.h"

#include <cmath>

namespace eng {

namespace {

float Shape(float t, KeyCurve curve) {
    switch (curve) {
        case KeyCurve::Linear:
            return t;
        case KeyCurve::Smooth:
            return t * t * (3.0f - 2.0f * t);
        // Zero progress keeps the earlier key's value until the next key's time is reached.
        case KeyCurve::Step:
            return 0.0f;
    }
    return t;
}

template <class T>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float time, KeyCurve curve) {
    // Reads the first key unchecked, hence the rule that a track is not empty.
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe<T>& next = keys[i];
        // Strict, so at a key's exact time that key's own value is returned.
        if (time < next.time) {
            const Keyframe<T>& prev = keys[i - 1];
            const float span = next.time - prev.time;
            const float t = span > 0.0f ? (time - prev.time) / span : 1.0f;
            return Lerp(prev.value, next.value, Shape(t, curve));
        }
    }
    return keys.back().value;
}

}  // namespace

float AnimationClip::LocalTime(float elapsed) const {
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (loop) {
        // With length 2, 5 seconds gives 1, and exactly 2 gives 0.
        return std::fmod(elapsed, length);
    }
    return elapsed < length ? elapsed : length;
}

Vec2 Sample(const std::vector<Keyframe<Vec2>>& keys, float time, KeyCurve curve) {
    return SampleKeys(keys, time, curve);
}

float Sample(const std::vector<Keyframe<float>>& keys, float time, KeyCurve curve) {
    return SampleKeys(keys, time, curve);
}

Color Sample(const std::vector<Keyframe<Color>>& keys, float time, KeyCurve curve) {
    return SampleKeys(keys, time, curve);
}

}  // namespace eng
