/*
 * Measures a start from one call per frame: the first prints the wall time and sets the baseline,
 * later ones track the longest gap until the window is over.
 */
#include "app/StartBench.h"

#include <algorithm>
#include <ostream>

namespace rimblade {

bool StartBench::FrameDone() {
    const Clock::time_point now = Clock::now();
    ++frames_;
    if (frames_ == 1) {
        const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        out_ << "start: first frame at " << wall.count() << " us" << std::endl;
        first_ = now;
        last_ = now;
        return true;
    }
    // Updated before the window check, so a gap crossing the five-second mark still counts.
    worst_ = std::max(worst_, now - last_);
    last_ = now;
    if (std::chrono::duration<double>(now - first_).count() < kWindowSeconds) {
        return true;
    }
    out_ << "start: worst frame " << std::chrono::duration<double, std::milli>(worst_).count()
         << " ms of " << frames_ << " frames in the first " << kWindowSeconds << " s" << std::endl;
    return false;
}

}  // namespace rimblade
