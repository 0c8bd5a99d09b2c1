#pragma once

// Game time of one engine, advanced once per frame from its clock. While the engine is paused
// no time passes: deltaTime is 0, no physics step, routine wait or timer advances.

#include <cstdint>

namespace eng {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Seconds of the current frame (the fixed step while inside a physics step).
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    // The frame's duration even while paused.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    // Game seconds since the engine started, at the start of this frame (or of this step).
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
    // The frame's time even inside a physics step (what routine waits are measured in).
    double frameTime() const { return time_; }
    // Frames begun so far; the first frame is 1.
    std::int64_t frameCount() const { return frameCount_; }
    // Physics steps run so far.
    std::int64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    // Milliseconds since the clock started (for reseeding the random generator).
    std::int64_t tickCount() const { return tickCount_; }

private:
    friend class Engine;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    std::int64_t frameCount_ = 0;
    std::int64_t fixedStepCount_ = 0;
    std::int64_t tickCount_ = 0;
    int targetFrameRate_ = -1;
    bool paused_ = false;
    bool inFixedStep_ = false;
};

}  // namespace eng
