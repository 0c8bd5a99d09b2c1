#pragma once

// Where frame time comes from. The window build paces itself on real time and caps a long
// frame; the headless build and the tests advance a fixed step per frame, so a run with a
// given seed is reproducible.

#include <chrono>
#include <cstdint>

namespace eng {

class IClock {
public:
    virtual ~IClock() = default;
    // Called once at the start of every frame; may wait to keep the target frame rate
    // (0 or less: no pacing). Returns the seconds since the previous frame began.
    virtual double BeginFrame(int targetFrameRate) = 0;
    // Milliseconds since the clock started: the "system tick count" used for reseeding.
    virtual std::int64_t TickCount() const = 0;
};

// Every frame lasts exactly `step` seconds (1/60 by default); never waits.
class FixedStepClock final : public IClock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double BeginFrame(int targetFrameRate) override;
    std::int64_t TickCount() const override;
    void SetStep(double step) { step_ = step; }
    double step() const { return step_; }

private:
    double step_;
    double elapsed_ = 0.0;
};

// Real time, paced to the target frame rate, each frame counted as at most `maxDelta`
// seconds so a stall (a breakpoint, a suspended app) does not fling the physics.
class RealClock final : public IClock {
public:
    explicit RealClock(double maxDelta = 0.1);
    double BeginFrame(int targetFrameRate) override;
    std::int64_t TickCount() const override;

private:
    using SteadyClock = std::chrono::steady_clock;
    double maxDelta_;
    SteadyClock::time_point start_;
    SteadyClock::time_point lastFrame_;
    bool first_ = true;
};

}  // namespace eng
