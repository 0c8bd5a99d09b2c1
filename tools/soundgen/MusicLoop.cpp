/*
 * Renders the loop by adding chords, melody and drums to one buffer, then scaling the sum once.
 * Positions are counted in beats from the start of the loop and become seconds through At. Every
 * layer goes in with MixWrapped, so tails that pass the last beat sound over the first.
 */
#include "tools/soundgen/MusicLoop.h"

#include <cmath>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Random.h"
#include "tools/soundgen/Tone.h"

namespace rimblade::soundgen {

namespace {

// Seconds per beat, about 0.476, derived from the frame count so that beat positions and the
// buffer length share one grid.
constexpr double kBeat = static_cast<double>(MusicLoop::kFramesPerBeat) / kSampleRate;
constexpr int kTotalBeats = MusicLoop::kBars * MusicLoop::kBeatsPerBar;

struct Chord {
    int bass;         // root, low
    int arpeggio[4];  // rising chord tones for the plucked pattern
    int pad[3];       // the held chord
};

// C  G  Am  F, twice.
constexpr Chord kChords[] = {
    {48, {60, 64, 67, 72}, {60, 64, 67}},
    {43, {59, 62, 67, 71}, {59, 62, 67}},
    {45, {57, 60, 64, 69}, {57, 60, 64}},
    {41, {57, 60, 65, 69}, {57, 60, 65}},
};

// Indexes into Chord::arpeggio, one per half beat: the C chord plays 60 64 67 72 67 64 67 64.
constexpr int kArpeggioOrder[8] = {0, 1, 2, 3, 2, 1, 2, 1};

// `beats` doesn't cut the note off; it only lengthens the decay in AddMelody.
struct Note {
    double beat;
    int midi;
    double beats;
};

// The tune of the second half; it falls back to C as the loop starts over.
constexpr Note kMelody[] = {
    {16.0, 76, 1.0}, {17.0, 79, 1.0}, {18.0, 76, 1.5}, {19.5, 74, 0.5}, {20.0, 74, 1.5},
    {21.5, 71, 0.5}, {22.0, 74, 1.0}, {23.0, 79, 1.0}, {24.0, 76, 1.5}, {25.5, 72, 0.5},
    {26.0, 74, 1.0}, {27.0, 76, 1.0}, {28.0, 72, 1.5}, {29.5, 69, 0.5}, {30.0, 72, 2.0},
};

double At(double beat) {
    return beat * kBeat;
}

void AddChords(Track& loop) {
    for (int bar = 0; bar < MusicLoop::kBars; ++bar) {
        const Chord& chord = kChords[bar % 4];
        const double start = bar * MusicLoop::kBeatsPerBar;
        for (int step = 0; step < 8; ++step) {
            const int midi = chord.arpeggio[kArpeggioOrder[step]];
            const double accent = step % 2 == 0 ? 1.0 : 0.75;
            loop.MixWrapped(Pluck(NoteHz(midi), 0.7, 0.22, 0.5), At(start + 0.5 * step),
                            0.20 * accent);
        }
        for (const int midi : chord.pad) {
            // The pad outlasts its bar by 0.4 s, so its 0.45 s release overlaps the next chord's
            // 0.35 s attack and the harmony has no gap.
            loop.MixWrapped(Soft(NoteHz(midi), At(4.0) + 0.4, 0.35, 0.45), At(start), 0.07);
        }
        const double bassHz = NoteHz(chord.bass);
        loop.MixWrapped(Pluck(bassHz, 0.9, 0.35, 0.35), At(start), 0.55);
        loop.MixWrapped(Pluck(bassHz, 0.9, 0.35, 0.35), At(start + 2.0), 0.45);
        loop.MixWrapped(Pluck(bassHz * 2.0, 0.4, 0.15, 0.35), At(start + 3.5), 0.30);
    }
}

void AddMelody(Track& loop) {
    for (const Note& note : kMelody) {
        const double hz = NoteHz(note.midi);
        // A one-beat note decays over 0.30 s, a two-beat note over 0.42 s.
        const double decay = 0.18 + 0.12 * note.beats;
        loop.MixWrapped(Bell(hz, 1.2, decay, 1.1, 2.0), At(note.beat), 0.22);
        loop.MixWrapped(Pluck(hz, 1.0, decay, 0.45), At(note.beat), 0.22);
    }
    // A lighter echo of the top of each chord in the first half.
    for (int bar = 0; bar < 4; ++bar) {
        const int top = kChords[bar].arpeggio[3] + 12;
        loop.MixWrapped(Bell(NoteHz(top), 1.0, 0.3, 0.9, 2.0), At(bar * 4.0), 0.10);
    }
}

void AddDrums(Track& loop) {
    const Partial kick[] = {{110.0, 1.0, 0.10, 0.45, 0.05}};
    const Track kickTone = Struck(kick, 0.35, 0.001);
    Random random(7);
    for (int beat = 0; beat < kTotalBeats; ++beat) {
        if (beat % 2 == 0) {
            loop.MixWrapped(kickTone, At(beat), 0.40);
        }
        // A soft shaker on the off-beats, brighter on the second and fourth beat.
        Track shake = NoiseBurst(random, 0.06, 0.012);
        // A new filter for each shake, so nothing of the one before lingers in its memory. The
        // noise generator is shared instead, which makes each shake different.
        Biquad airy(Biquad::Kind::Highpass, 7000.0, 0.7);
        for (std::size_t i = 0; i < shake.Size(); ++i) {
            shake[i] = airy.Process(shake[i]);
        }
        loop.MixWrapped(shake, At(beat + 0.5), beat % 2 == 1 ? 0.10 : 0.07);
    }
}

}  // namespace

Track MusicLoop::Render() {
    // Sized in frames, 21000 * 32 = 672000, because this length is the point where MixWrapped
    // folds tails back to the start.
    Track loop = Track::OfFrames(kFramesPerBeat * kTotalBeats);
    AddChords(loop);
    AddMelody(loop);
    AddDrums(loop);
    // Has to follow the last layer: one common factor keeps the balance between the layers' gains.
    loop.Normalize(0.6);
    return loop;
}

}  // namespace rimblade::soundgen
