#pragma once

// What --bench-start prints, for scripts/bench.sh: the wall-clock moment the first frame was
// out, as "start: first frame at MICROSECONDS us" (the script knows when it launched the
// process, so the figure includes the libraries' loading), and, in the window, the longest gap
// between two frames in the first five seconds, as "start: worst frame MS ms of N frames in
// the first 5 s".

#include <chrono>
#include <iosfwd>

namespace rimblade {

class StartBench {
public:
    static constexpr double kWindowSeconds = 5.0;

    explicit StartBench(std::ostream& out) : out_(out) {}

    // Called once each frame is out. False once the five seconds are over (the worst frame
    // has then been printed).
    bool FrameDone();

private:
    using Clock = std::chrono::steady_clock;

    std::ostream& out_;
    int frames_ = 0;
    Clock::time_point first_;
    Clock::time_point last_;
    Clock::duration worst_{};
};

}  // namespace rimblade
