#include "tools/soundgen/Effects.h"

#include <cmath>
#include <numbers>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Random.h"
#include "tools/soundgen/Tone.h"

namespace rimblade::soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Every effect ends in the same way: ramps against clicks, then its own loudness.
Track Finish(Track track, double peak, double fadeOut = 0.01) {
    track.FadeIn(0.0005);
    track.FadeOut(fadeOut);
    track.Normalize(peak);
    return track;
}

Track Filtered(Track track, Biquad filter) {
    for (std::size_t i = 0; i < track.Size(); ++i) {
        track[i] = filter.Process(track[i]);
    }
    return track;
}

// A short band of noise: the scrape of a strike, the snap of a latch.
Track Click(std::uint64_t seed, double centre, double q, double decay, double seconds) {
    Random random(seed);
    return Filtered(NoiseBurst(random, seconds, decay), Biquad(Biquad::Kind::Bandpass, centre, q));
}

}  // namespace

Track Effects::Button() {
    const Partial partials[] = {
        {1500.0, 0.55, 0.010, 0.8, 0.02},
        {420.0, 0.35, 0.018},
        {2600.0, 0.12, 0.005},
    };
    Track track = Struck(partials, 0.08, 0.0008);
    track.Mix(Click(11, 3500.0, 1.2, 0.003, 0.02), 0.0, 0.5);
    return Finish(track, 0.45);
}

Track Effects::ThrowKnife() {
    constexpr double seconds = 0.30;
    Random random(21);
    Track track(seconds);
    Biquad low(Biquad::Kind::Bandpass, 600.0, 1.4);
    Biquad high(Biquad::Kind::Bandpass, 1800.0, 2.5);
    for (std::size_t i = 0; i < track.Size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(track.Size());
        // The blade passes the ear: the band rises fast, then falls away more slowly.
        const double sweep = x < 0.35 ? x / 0.35 : 1.0 - (x - 0.35) / 0.65 * 0.6;
        low.Set(450.0 * std::pow(4.0, sweep), 1.4);
        high.Set(1400.0 * std::pow(3.0, sweep), 2.5);
        const double noise = random.Bipolar();
        const double envelope = std::pow(std::sin(std::numbers::pi * std::pow(x, 0.7)), 2.0);
        track[i] = envelope * (low.Process(noise) + 0.6 * high.Process(noise));
    }
    // Air, not hiss: the top is rolled off.
    return Finish(Filtered(track, Biquad(Biquad::Kind::Lowpass, 4500.0, 0.7)), 0.7, 0.03);
}

Track Effects::HitTarget() {
    const Partial partials[] = {
        {170.0, 1.00, 0.070, 0.6, 0.06},  // the body of the target
        {410.0, 0.35, 0.040},             // wood resonances
        {735.0, 0.22, 0.025},
        {1180.0, 0.12, 0.014},
    };
    Track track = Struck(partials, 0.32, 0.001);
    Track knock = Click(31, 1400.0, 0.7, 0.006, 0.05);
    track.Mix(Filtered(knock, Biquad(Biquad::Kind::Lowpass, 2500.0, 0.7)), 0.0, 0.9);
    track.Saturate(1.6);
    return Finish(track, 0.85, 0.03);
}

Track Effects::HitCoin() {
    const double base = 2093.0;  // C7
    const Partial first[] = {
        {base, 1.00, 0.22},
        {base * 1.506, 0.55, 0.16},
        {base * 2.26, 0.35, 0.10},
        {base * 2.94, 0.22, 0.06},
    };
    const double second = base * 1.335;  // a fourth above: the "ch-ing" of a coin
    const Partial ring[] = {
        {second, 0.85, 0.28},
        {second * 1.506, 0.45, 0.18},
        {second * 2.26, 0.25, 0.10},
    };
    Track track(0.55);
    track.Mix(Struck(first, 0.55, 0.0008), 0.0);
    track.Mix(Struck(ring, 0.495, 0.0008), 0.055);
    Track tap = Click(41, 6000.0, 1.5, 0.002, 0.01);
    track.Mix(tap, 0.0, 0.6);
    track.Mix(tap, 0.055, 0.4);
    return Finish(track, 0.75, 0.05);
}

Track Effects::FinishState() {
    Track track(1.1);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const double decay = last ? 0.38 : 0.16;
        const double at = 0.09 * i;
        track.Mix(Pluck(NoteHz(notes[i]), 1.1 - at, decay, 0.55), at, 0.8);
        track.Mix(Bell(NoteHz(notes[i] + 12), 1.1 - at, decay * 0.8, 1.5, 2.0), at, 0.25);
    }
    track.Mix(Pluck(NoteHz(67), 0.8, 0.35, 0.4), 0.27, 0.45);  // G4 under the last note
    return Finish(track, 0.8, 0.15);
}

Track Effects::BossExplode() {
    constexpr double seconds = 1.7;
    Random random(61);
    Track track(seconds);
    Biquad rumble(Biquad::Kind::Lowpass, 6000.0, 0.9);
    double held = 0.0;
    double boomPhase = 0.0;
    for (std::size_t i = 0; i < track.Size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double noise = random.Bipolar();
        // The blast darkens as it rolls away.
        rumble.Set(150.0 + 6000.0 * std::exp(-t / 0.18), 0.9);
        const double body = rumble.Process(noise) * std::exp(-t / 0.45);
        // Crunch: the noise held in steps and coarsely quantised, strongest at first.
        if (i % 6 == 0) {
            held = std::round(noise * 6.0) / 6.0;
        }
        const double crunch = held * std::exp(-t / 0.12);
        // The boom: a low sine falling in pitch.
        boomPhase += kTwoPi * (35.0 + 55.0 * std::exp(-t / 0.25)) / kSampleRate;
        const double boom = std::sin(boomPhase) * std::exp(-t / 0.40);
        track[i] = 1.1 * body + 0.35 * crunch + 0.9 * boom;
    }
    // Debris: sparse crackles thinning out.
    for (int k = 0; k < 60; ++k) {
        const double at = 0.05 + 1.1 * std::pow(random.Unit(), 1.8);
        const double gain = 0.5 * std::exp(-at / 0.5) * (0.4 + random.Unit());
        track.Mix(Click(100 + static_cast<std::uint64_t>(k), 1500.0 + 4000.0 * random.Unit(), 1.0,
                        0.003, 0.02),
                  at, gain);
    }
    track.FadeIn(0.002);
    track.Saturate(2.2);
    return Finish(track, 0.9, 0.3);
}

Track Effects::GameOver() {
    Track track(1.75);
    const int notes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4, falling
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const double length = last ? 0.85 : 0.30;
        const double vibrato = last ? 0.012 : 0.0;
        Track note = Soft(NoteHz(notes[i]), length, 0.02, last ? 0.45 : 0.08, vibrato, 5.5);
        track.Mix(note, 0.32 * i, 0.8);
        track.Mix(Soft(NoteHz(notes[i] - 12), length, 0.03, last ? 0.45 : 0.08), 0.32 * i, 0.3);
    }
    // A muted, slightly nasal colour, like a small horn with a cup mute.
    Track muted = Filtered(track, Biquad(Biquad::Kind::Lowpass, 1800.0, 1.2));
    return Finish(muted, 0.75, 0.1);
}

Track Effects::Rewarded() {
    Track track(1.3);
    const int notes[] = {88, 92, 95, 100, 104};  // E6 G#6 B6 E7 G#7
    for (int i = 0; i < 5; ++i) {
        const double at = 0.055 * i;
        track.Mix(Bell(NoteHz(notes[i]), 1.3 - at, 0.35, 1.2, 2.0), at, 0.6);
    }
    // Glitter: tiny high pings scattered over the chime.
    Random random(81);
    for (int k = 0; k < 28; ++k) {
        const double at = 0.02 + 0.8 * random.Unit();
        const Partial ping[] = {{5000.0 + 4000.0 * random.Unit(), 1.0, 0.03}};
        track.Mix(Struck(ping, 0.15, 0.001), at, 0.18 * std::exp(-at / 0.6));
    }
    return Finish(track, 0.7, 0.2);
}

Track Effects::Unlock() {
    Track track(0.9);
    // The latch: two quick snaps.
    track.Mix(Click(91, 3200.0, 2.0, 0.003, 0.02), 0.0, 0.7);
    track.Mix(Click(92, 2400.0, 2.0, 0.004, 0.03), 0.045, 0.8);
    // Then the chime rising a fifth.
    track.Mix(Bell(NoteHz(81), 0.8, 0.25, 1.8, 2.0), 0.09, 0.55);  // A5
    track.Mix(Bell(NoteHz(88), 0.7, 0.35, 1.8, 2.0), 0.21, 0.65);  // E6
    track.Mix(Pluck(NoteHz(76), 0.6, 0.2, 0.4), 0.21, 0.25);       // E5 beneath
    return Finish(track, 0.8, 0.15);
}

Track Effects::Tick() {
    const Partial partials[] = {
        {1900.0, 0.8, 0.012},
        {3100.0, 0.35, 0.007},
        {900.0, 0.25, 0.010},
    };
    Track track = Struck(partials, 0.06, 0.0005);
    track.Mix(Click(101, 5000.0, 1.5, 0.0015, 0.008), 0.0, 0.3);
    return Finish(track, 0.6);
}

Track Effects::KnifeHitKnife() {
    // Modes of a free steel bar, each doubled a hair apart so the ring shimmers.
    const double base = 540.0;
    const double ratios[] = {1.0, 2.756, 5.404, 8.933};
    const double amplitudes[] = {0.8, 0.7, 0.5, 0.3};
    const double decays[] = {0.35, 0.25, 0.14, 0.08};
    Partial partials[8];
    for (int i = 0; i < 4; ++i) {
        partials[2 * i] = Partial{base * ratios[i], amplitudes[i], decays[i]};
        partials[2 * i + 1] = Partial{base * ratios[i] * 1.007, amplitudes[i] * 0.6, decays[i]};
    }
    Track track = Struck(partials, 0.75, 0.0005);
    track.Mix(Click(111, 4200.0, 0.8, 0.006, 0.04), 0.0, 1.2);
    track.Saturate(1.4);
    return Finish(track, 0.85, 0.08);
}

}  // namespace rimblade::soundgen
