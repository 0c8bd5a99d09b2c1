/*
 * Turns a cutoff and a Q into the five coefficients of a second-order recursive filter and runs
 * samples through it one at a time. Setting new coefficients leaves the four remembered samples
 * alone, so a sweep carries on from where the filter was.
 */
#include "tools/soundgen/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Track.h"

namespace rimblade::soundgen {

Biquad::Biquad(Kind kind, double frequency, double q) : kind_(kind) {
    Set(frequency, q);
}

void Biquad::Set(double frequency, double q) {
    // Keeps w strictly between 0 and pi, so alpha stays positive and the filter stable: 30000 Hz
    // becomes 19845 Hz.
    const double nyquistSafe = std::clamp(frequency, 10.0, kSampleRate * 0.45);
    const double w = 2.0 * std::numbers::pi * nyquistSafe / kSampleRate;
    const double cosw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double a0 = 1.0 + alpha;
    switch (kind_) {
        case Kind::Lowpass:
            b0_ = (1.0 - cosw) / 2.0;
            b1_ = 1.0 - cosw;
            b2_ = b0_;
            break;
        case Kind::Highpass:
            b0_ = (1.0 + cosw) / 2.0;
            b1_ = -(1.0 + cosw);
            b2_ = b0_;
            break;
        case Kind::Bandpass:  // peak gain 1 at the centre
            b0_ = alpha;
            b1_ = 0.0;
            b2_ = -alpha;
            break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * cosw / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

}  // namespace rimblade::soundgen
