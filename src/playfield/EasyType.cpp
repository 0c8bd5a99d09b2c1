/*
 * Evaluates easing polynomials for a progress value t, keeping no state, so calls can come in any
 * order. MatchedLerpType picks the curve and hands t on unchanged. The ease-in curves are plain
 * powers of t, the ease-out ones the same powers turned about the point (0.5, 0.5), and the in-out
 * ones join a scaled half of each.
 */
#include "src/playfield/EasyType.h"

float EasyType::Liner(float t) {
    return t;
}

float EasyType::EaseInQuad(float t) {
    return t * t;
}

float EasyType::EaseOutQuad(float t) {
    // Expanded form of 1 - (1 - t)^2: t = 0.25 gives 1.75 * 0.25 = 0.4375.
    return (2.0f - t) * t;
}

float EasyType::EaseInOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f;
}

float EasyType::EaseInCubic(float t) {
    return t * t * t;
}

float EasyType::EaseOutCubic(float t) {
    // u runs from -1 up to 0 and its cube stays negative, hence the + 1: t = 0.5 gives -0.125 + 1
    // = 0.875.
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}

float EasyType::EaseInOutCubic(float t) {
    // The second half equals 4(t - 1)^3 + 1, so t = 0.75 gives 0.9375.
    return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
}

float EasyType::EaseInQuart(float t) {
    return t * t * t * t;
}

float EasyType::EaseOutQuart(float t) {
    const float u = t - 1.0f;
    // An even power loses the sign of u, so it is subtracted here, where the cubic and quintic
    // curves add theirs.
    return 1.0f - u * u * u * u;
}

float EasyType::EaseInOutQuart(float t) {
    if (t < 0.5f) {
        // The factor 8 brings this half to exactly 0.5 at the join: 8 * 0.0625.
        return 8.0f * t * t * t * t;
    }
    const float u = t - 1.0f;
    return 1.0f - 8.0f * u * u * u * u;
}

float EasyType::EaseInQuint(float t) {
    return t * t * t * t * t;
}

float EasyType::EaseOutQuint(float t) {
    const float u = t - 1.0f;
    return u * u * u * u * u + 1.0f;
}

float EasyType::EaseInOutQuint(float t) {
    if (t < 0.5f) {
        return 16.0f * t * t * t * t * t;
    }
    const float u = t - 1.0f;
    return 16.0f * u * u * u * u * u + 1.0f;
}

float EasyType::MatchedLerpType(LerpType lerpType, float t) {
    switch (lerpType) {
        case LerpType::EaseInQuad:
            return EaseInQuad(t);
        case LerpType::EaseOutQuad:
            return EaseOutQuad(t);
        case LerpType::EaseInOutQuad:
            return EaseInOutQuad(t);
        case LerpType::EaseInCubic:
            return EaseInCubic(t);
        case LerpType::EaseOutCubic:
            return EaseOutCubic(t);
        case LerpType::EaseInOutCubic:
            return EaseInOutCubic(t);
        case LerpType::EaseInQuart:
            return EaseInQuart(t);
        case LerpType::EaseOutQuart:
            return EaseOutQuart(t);
        case LerpType::EaseInOutQuart:
            return EaseInOutQuart(t);
        case LerpType::EaseInQuint:
            return EaseInQuint(t);
        case LerpType::EaseOutQuint:
            return EaseOutQuint(t);
        case LerpType::EaseInOutQuint:
            return EaseInOutQuint(t);
        // Leaves the switch for the shared linear return; without a default label, compilers can
        // warn about an enumerator that has no case.
        case LerpType::Liner:
            break;
    }
    return t;  // linear, and every value that names no curve
}
