/*
 * Supplies each frame's duration and a millisecond count, from a summed fixed step or from the
 * steady clock. BeginFrame moves the state on, while TickCount only reads.
 */
#include "engine/core/Clock.h"

#include <cmath>
#include <thread>

namespace eng {

double FixedStepClock::BeginFrame(int targetFrameRate) {
    (void)targetFrameRate;  // a fixed clock runs as fast as the machine allows
    elapsed_ += step_;
    return step_;
}

std::int64_t FixedStepClock::TickCount() const {
    // Summed steps can land a hair under a whole millisecond; the 1e-6 keeps floor from turning
    // 1000 into 999.
    return static_cast<std::int64_t>(std::floor(elapsed_ * 1000.0 + 1e-6));
}

RealClock::RealClock(double maxDelta)
    : maxDelta_(maxDelta), start_(SteadyClock::now()), lastFrame_(start_) {}

double RealClock::BeginFrame(int targetFrameRate) {
    auto now = SteadyClock::now();
    if (first_) {
        first_ = false;
        lastFrame_ = now;
        return 0.0;
    }
    if (targetFrameRate > 0) {
        const auto period = std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double>(1.0 / targetFrameRate));
        const auto wake = lastFrame_ + period;
        if (now < wake) {
            std::this_thread::sleep_until(wake);
            now = SteadyClock::now();
        }
    }
    const double delta = std::chrono::duration<double>(now - lastFrame_).count();
    // The true time is kept, so what the cap cuts off is dropped: a 3 s stall yields 0.1 once, by
    // default.
    lastFrame_ = now;
    return delta < maxDelta_ ? delta : maxDelta_;
}

std::int64_t RealClock::TickCount() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start_)
        .count();
}

}  // namespace eng
