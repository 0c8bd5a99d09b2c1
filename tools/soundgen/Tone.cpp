/*
 * Synthesises single notes and noise bursts, each as a new Track for the caller to mix. Struck
 * sums sine partials and Pluck only builds a partial list for it, while Bell, NoiseBurst and Soft
 * compute their samples directly. Struck and Bell add a short closing ramp, Soft reaches silence
 * through its release, and NoiseBurst relies on its decay alone.
 */
#include "tools/soundgen/Tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rimblade::soundgen {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A tone cut off while still ringing would click: its last few milliseconds ramp to silence.
constexpr double kEndRamp = 0.006;

// Rises linearly from 0 to 1 over `attack` seconds and then stays at 1; an attack of zero gives
// full level at once instead of dividing by zero.
double Attack(double t, double attack) {
    return attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
}
}  // namespace

double NoteHz(int midiNote) {
    // Twelve semitones double the pitch: note 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

Track Struck(std::span<const Partial> partials, double seconds, double attack) {
    Track track(seconds);
    for (const Partial& p : partials) {
        if (p.glide == 1.0) {
            // A steady partial turns as a decaying phasor: one complex multiply per sample.
            const double step = kTwoPi * p.frequency / kSampleRate;
            // Multiplied once per sample, this reaches 1/e after `decay` seconds.
            const double shrink = std::exp(-1.0 / (p.decay * kSampleRate));
            const double c = std::cos(step) * shrink;
            const double s = std::sin(step) * shrink;
            double re = p.amplitude;
            double im = 0.0;
            for (std::size_t i = 0; i < track.Size(); ++i) {
                track[i] += im;
                // `next` holds the new real part back because the line for im still needs the old
                // one. im is the decaying sine, and it starts at 0.
                const double next = re * c - im * s;
                im = re * s + im * c;
                re = next;
            }
            continue;
        }
        double phase = 0.0;
        for (std::size_t i = 0; i < track.Size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // The pitch moves by equal ratios in equal times and then holds: 110 Hz with a glide
            // of 0.45 over 0.05 s settles at 49.5 Hz.
            const double bend = std::min(1.0, t / p.glideTime);
            const double frequency = p.frequency * std::pow(p.glide, bend);
            // The phase is summed step by step because the frequency changes; multiplying the
            // current frequency by t would distort the pitch.
            phase += kTwoPi * frequency / kSampleRate;
            track[i] += p.amplitude * std::exp(-t / p.decay) * std::sin(phase);
        }
    }
    for (std::size_t i = 0; i < track.Size(); ++i) {
        track[i] *= Attack(static_cast<double>(i) / kSampleRate, attack);
    }
    track.FadeOut(kEndRamp);
    return track;
}

Track Pluck(double frequency, double seconds, double decay, double brightness) {
    Partial partials[12];
    int count = 0;
    // Stops at twelve harmonics or below 16 kHz, well under half the sample rate, so none folds
    // back as a false tone. A 2000 Hz note gets seven; a note at 16 kHz or above gets none and is
    // silent.
    for (int n = 1; n <= 12 && frequency * n < 16000.0; ++n) {
        const double dn = n;
        partials[count++] =
            Partial{frequency * dn, std::pow(brightness, dn - 1.0) / dn, decay / std::pow(dn, 0.8)};
    }
    return Struck(std::span<const Partial>(partials, static_cast<std::size_t>(count)), seconds,
                  0.003);
}

Track Bell(double frequency, double seconds, double decay, double index, double ratio) {
    Track track(seconds);
    for (std::size_t i = 0; i < track.Size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The modulation fades faster than the tone: bright strike, pure tail.
        const double modulation = index * std::exp(-t / (decay * 0.4));
        // With a ratio of 2.0 the overtones fall on odd multiples of the note, so the bell sounds
        // in tune.
        const double modulator = std::sin(kTwoPi * frequency * ratio * t);
        track[i] = std::exp(-t / decay) * Attack(t, 0.002) *
                   std::sin(kTwoPi * frequency * t + modulation * modulator);
    }
    track.FadeOut(kEndRamp);
    return track;
}

Track NoiseBurst(Random& random, double seconds, double decay) {
    Track track(seconds);
    for (std::size_t i = 0; i < track.Size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        track[i] = random.Bipolar() * std::exp(-t / decay);
    }
    return track;
}

Track Soft(double frequency, double seconds, double attack, double release, double vibratoDepth,
           double vibratoRate) {
    Track track(seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < track.Size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double vibrato = 1.0 + vibratoDepth * std::sin(kTwoPi * vibratoRate * t);
        phase += kTwoPi * frequency * vibrato / kSampleRate;
        const double tone = std::sin(phase) + std::sin(3.0 * phase) / 9.0 +
                            std::sin(5.0 * phase) / 25.0 + 0.15 * std::sin(2.0 * phase);
        const double rise = Attack(t, attack);
        // Rise and fall are multiplied, so a note shorter than attack plus release never reaches
        // full level.
        const double fall = std::clamp((seconds - t) / release, 0.0, 1.0);
        track[i] = tone * rise * fall;
    }
    return track;
}

}  // namespace rimblade::soundgen
