#pragma once

namespace rimblade::soundgen {

// A second-order filter (the audio cookbook's low-pass, high-pass and band-pass). Its settings
// may change every sample, which is how the whoosh and the explosion sweep.
class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };

    Biquad(Kind kind, double frequency, double q);
    void Set(double frequency, double q);
    double Process(double x);

private:
    Kind kind_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace rimblade::soundgen
