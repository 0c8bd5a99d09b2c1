#pragma once

#include <span>

#include "tools/soundgen/Random.h"
#include "tools/soundgen/Track.h"

namespace rimblade::soundgen {

// One sine component of a struck sound: it starts at `amplitude` and falls by 1/e every
// `decay` seconds; `glide` bends its pitch to frequency * glide over the first `glideTime`.
struct Partial {
    double frequency;
    double amplitude;
    double decay;
    double glide = 1.0;
    double glideTime = 0.05;
};

// The pitch of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(int midiNote);

// A sum of decaying partials with a short attack: bells, bars, wood, coins.
Track Struck(std::span<const Partial> partials, double seconds, double attack = 0.002);
// A soft plucked string: harmonics at 1/n whose high ones die sooner; `brightness` in (0, 1]
// says how many reach the ear.
Track Pluck(double frequency, double seconds, double decay, double brightness);
// A two-operator FM bell: a glassy, sparkling tone whose inharmonic overtones fade first.
Track Bell(double frequency, double seconds, double decay, double index = 3.0, double ratio = 3.5);
// White noise with an exponential decay envelope (`decay` seconds to 1/e).
Track NoiseBurst(Random& random, double seconds, double decay);
// A mellow held tone (odd harmonics, like a soft triangle) with attack and release ramps and a
// gentle vibrato: the pad and the sad horn.
Track Soft(double frequency, double seconds, double attack, double release,
           double vibratoDepth = 0.0, double vibratoRate = 5.0);

}  // namespace rimblade::soundgen
