/*
 * Runs one game frame by frame and fixes the order in which its scene, systems, routines and
 * timers get their turn. AdvanceTime adds the clock's frame length to game time and to a physics
 * backlog, which RunFixedSteps spends in fixed slices. LoadScene only notes a name, and the next
 * frame applies it before reading input. A dispatch count held through the frame delays the
 * freeing of destroyed objects.
 */
#include "engine/core/Engine.h"

#include <algorithm>

namespace eng {

namespace {
// Summed frame times can round to just under a full step; without this slack that step would slip
// to a later frame.
constexpr double kStepSlack = 1e-9;
// A long frame runs at most this many physics steps; the rest of the backlog is dropped.
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

Engine::DispatchScope::DispatchScope(Engine& engine) : engine_(engine) {
    ++engine_.dispatching_;
}

Engine::DispatchScope::~DispatchScope() {
    // Only the outermost scope frees objects, since an inner one ends while its callers may still
    // be using them. scene_ is null once the destructor has reset it.
    if (--engine_.dispatching_ == 0 && engine_.scene_) {
        engine_.scene_->CollectGarbage();
    }
}

Engine::Engine(std::unique_ptr<IClock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<FixedStepClock>()),
      routines_(time_),
      timers_(time_),
      scene_(std::make_unique<Scene>(*this)) {
    services_.Register<Random>(&random_);
    services_.Register<DebugLog>(&log_);
    services_.Register<Time>(&time_);
}

// DestroyAll can run object callbacks that start routines or timers, so both are emptied after it.
Engine::~Engine() {
    scene_->DestroyAll();
    routines_.StopAll();
    timers_.Clear();
    scene_.reset();
    EndStatics();
}

// After every object is gone, so what their OnDisable and OnDestroy set ends here too.
void Engine::EndStatics() {
    while (!statics_.empty()) {
        EngineStatic* s = statics_.back();
        // Taken off the list before EndEngine, so a static that binds again meanwhile is met by a
        // later pass.
        statics_.pop_back();
        std::erase(s->engines_, this);
        s->EndEngine(*this);
    }
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

bool Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        log_.Log("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    pendingScene_ = name;
    return true;
}

void Engine::AddSystem(ISystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
        systems_.push_back(&system);
    }
}

void Engine::RemoveSystem(ISystem& system) {
    std::erase(systems_, &system);
}

void Engine::Invoke(double delaySeconds, Callback<void()> call) {
    timers_.Add(nullptr, {}, delaySeconds, -1.0, std::move(call));
}

void Engine::AdvanceTime() {
    const double dt = clock_->BeginFrame(time_.targetFrameRate_);
    time_.tickCount_ = clock_->TickCount();
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = static_cast<float>(dt);
    // A paused frame still counts and keeps its unscaled delta, but adds nothing to the physics
    // backlog.
    if (time_.paused_) {
        time_.deltaTime_ = 0.0f;
        return;
    }
    time_.time_ += dt;
    time_.deltaTime_ = static_cast<float>(dt);
    fixedAccumulator_ += dt;
}

void Engine::ApplyPendingLoad() {
    if (pendingScene_.empty()) {
        return;
    }
    // Taken out before the builder runs, so a LoadScene made while this load applies stays pending
    // for the next frame.
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        return;
    }
    scene_->UnloadForSceneLoad();
    scene_->name_ = name;
    ++sceneLoadCount_;
    const SceneBuilder builder = it->second;  // a builder may register scenes
    scene_->Author([&] { builder(*scene_); });
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->OnSceneLoaded(name);
    }
    sceneLoaded_.Raise(name);
}

void Engine::RunFixedSteps() {
    if (time_.paused_) {
        return;
    }
    int steps = 0;
    while (fixedAccumulator_ + kStepSlack >= Time::kFixedDeltaTime) {
        // From an empty backlog, a 0.5 s frame runs 8 steps of 0.02 s, 0.16 s in all, and forgets
        // the other 0.34 s.
        if (steps == kMaxStepsPerFrame) {
            fixedAccumulator_ = 0.0;
            break;
        }
        ++steps;
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        ++time_.fixedStepCount_;
        time_.fixedTime_ += Time::kFixedDeltaTime;
        time_.inFixedStep_ = true;
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->FixedStep(Time::kFixedDeltaTime);
        }
        routines_.ResumeAfterFixedStep();
        time_.inFixedStep_ = false;
    }
    // The slack can let the last subtraction end slightly below zero.
    if (fixedAccumulator_ < 0.0) {
        fixedAccumulator_ = 0.0;
    }
}

void Engine::Frame() {
    DispatchScope scope(*this);
    AdvanceTime();
    ApplyPendingLoad();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->ReadInput();
    }
    scene_->RunStartPass();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->DispatchUi();
    }
    RunFixedSteps();
    scene_->RunUpdate();
    // Read again here, so a pause set during Update already holds back routines and timers in this
    // frame.
    if (!time_.paused_) {
        routines_.ResumeAfterUpdate();
        timers_.RunDue();
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->Render();
    }
    scene_->DestroyPending();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

}  // namespace eng
