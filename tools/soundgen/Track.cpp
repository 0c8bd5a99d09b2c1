/*
 * Keeps samples as doubles with no limit while layers are summed, so a mix may pass full scale and
 * be scaled or saturated afterwards; only ToPcm16 clips. Lengths, offsets and fades given in
 * seconds all go through the same rounding to frames.
 */
#include "tools/soundgen/Track.h"

#include <algorithm>
#include <cmath>

namespace rimblade::soundgen {

namespace {
// Rounds to the nearest frame, so 0.0005 s (22.05 frames) gives 22; negative times count as 0.
std::size_t FrameAt(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}
}  // namespace

Track::Track(double seconds) : samples_(FrameAt(seconds), 0.0) {}

Track Track::OfFrames(std::size_t frames) {
    Track track(0.0);
    track.samples_.assign(frames, 0.0);
    return track;
}

void Track::Mix(const Track& other, double atSeconds, double gain) {
    const std::size_t start = FrameAt(atSeconds);
    for (std::size_t i = 0; i < other.Size() && start + i < Size(); ++i) {
        samples_[start + i] += gain * other[i];
    }
}

void Track::MixWrapped(const Track& other, double atSeconds, double gain) {
    // The modulo below would divide by zero on an empty track.
    if (samples_.empty()) {
        return;
    }
    const std::size_t start = FrameAt(atSeconds) % Size();
    for (std::size_t i = 0; i < other.Size(); ++i) {
        samples_[(start + i) % Size()] += gain * other[i];
    }
}

double Track::Peak() const {
    double peak = 0.0;
    for (const double s : samples_) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

double Track::Rms() const {
    if (samples_.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const double s : samples_) {
        sum += s * s;
    }
    return std::sqrt(sum / static_cast<double>(Size()));
}

void Track::Normalize(double peak) {
    const double current = Peak();
    // A silent track stays as it is, since there is no peak to divide by.
    if (current <= 0.0) {
        return;
    }
    for (double& s : samples_) {
        s *= peak / current;
    }
}

void Track::FadeIn(double seconds) {
    const std::size_t n = std::min(FrameAt(seconds), Size());
    for (std::size_t i = 0; i < n; ++i) {
        samples_[i] *= static_cast<double>(i) / static_cast<double>(n);
    }
}

void Track::FadeOut(double seconds) {
    const std::size_t n = std::min(FrameAt(seconds), Size());
    for (std::size_t i = 0; i < n; ++i) {
        // Counts back from the end: the last sample is multiplied by 0 and the gain grows towards
        // the middle.
        samples_[Size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(n);
    }
}

void Track::Saturate(double drive) {
    for (double& s : samples_) {
        // The output stays within 1 / drive, so a drive of 1.6 holds it to 0.625. The drive must
        // not be 0.
        s = std::tanh(drive * s) / drive;
    }
}

std::vector<std::int16_t> Track::ToPcm16() const {
    std::vector<std::int16_t> pcm(Size());
    for (std::size_t i = 0; i < Size(); ++i) {
        // Clamping comes first so that the result fits 16 bits; full scale maps to 32767 and
        // -32767.
        const double scaled = std::clamp(samples_[i], -1.0, 1.0) * 32767.0;
        pcm[i] = static_cast<std::int16_t>(std::lround(scaled));
    }
    return pcm;
}

}  // namespace rimblade::soundgen
