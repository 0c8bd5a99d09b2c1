#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rimblade::soundgen {

inline constexpr int kSampleRateHz = 44100;
inline constexpr double kSampleRate = kSampleRateHz;

// A mono buffer of samples at 44.1 kHz in double precision, mixed and shaped before it becomes
// 16-bit PCM.
class Track {
public:
    explicit Track(double seconds);
    static Track OfFrames(std::size_t frames);

    std::size_t Size() const { return samples_.size(); }
    double Seconds() const { return static_cast<double>(Size()) / kSampleRate; }
    double& operator[](std::size_t i) { return samples_[i]; }
    double operator[](std::size_t i) const { return samples_[i]; }

    // Adds `other` from `atSeconds` on; what runs past the end is cut.
    void Mix(const Track& other, double atSeconds, double gain = 1.0);
    // Adds `other` from `atSeconds` on, running past the end round to the start: a loop built
    // this way has no seam, since every note's tail sounds over the loop's beginning.
    void MixWrapped(const Track& other, double atSeconds, double gain = 1.0);

    double Peak() const;
    double Rms() const;
    // Scales so the loudest sample reaches `peak` (a fraction of full scale).
    void Normalize(double peak);
    // Short ramps so that an effect starts and ends at silence without a click.
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    // Gentle saturation for weight: tanh(drive x) scaled back to the same small-signal gain.
    void Saturate(double drive);

    std::vector<std::int16_t> ToPcm16() const;

private:
    std::vector<double> samples_;
};

}  // namespace rimblade::soundgen
