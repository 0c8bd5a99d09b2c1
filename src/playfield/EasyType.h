#pragma once

#include "src/playfield/LerpType.h"

// The easing curves of the target's turn segments. Every curve maps 0 to 0 and 1 to 1; the
// in-out curves meet at 0.5 from both halves. Plain single-precision polynomials: t is never
// clamped, so a last frame that overshoots 1 goes through the polynomial as it is.
class EasyType {
public:
    static float Liner(float t);
    static float EaseInQuad(float t);
    static float EaseOutQuad(float t);
    static float EaseInOutQuad(float t);
    static float EaseInCubic(float t);
    static float EaseOutCubic(float t);
    static float EaseInOutCubic(float t);
    static float EaseInQuart(float t);
    static float EaseOutQuart(float t);
    static float EaseInOutQuart(float t);
    static float EaseInQuint(float t);
    static float EaseOutQuint(float t);
    static float EaseInOutQuint(float t);

    // The curve named by lerpType applied to t. Values outside the known curves (designer data
    // from an older or newer build) ease linearly.
    static float MatchedLerpType(LerpType lerpType, float t);
};
