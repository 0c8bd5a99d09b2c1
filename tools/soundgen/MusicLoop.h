#pragma once

#include "tools/soundgen/Track.h"

namespace rimblade::soundgen {

// The background music: eight bars of a light, plucked tune over C G Am F at 126 beats a minute
// (15.2 s). Every note is mixed round the loop's end, so it repeats without a seam.
class MusicLoop {
public:
    static constexpr int kBeatsPerMinute = 126;
    static constexpr int kBars = 8;
    static constexpr int kBeatsPerBar = 4;
    // 44100 * 60 / 126: a whole number of frames per beat keeps every note on its sample.
    static constexpr std::size_t kFramesPerBeat = 21000;

    static Track Render();
};

}  // namespace rimblade::soundgen
