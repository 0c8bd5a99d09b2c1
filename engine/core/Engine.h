#pragma once

// One running game: its scene, frame loop, time, random generator, debug log, routines,
// timers, plugged-in systems and services. There is no global engine; a component reaches its
// own through engine(). Tests create as many engines as they like.
//
// One frame (Frame()):
//   advance time -> apply a pending scene load -> ReadInput -> Start pass -> DispatchUi ->
//   zero or more physics steps of 0.02 s (FixedStep of every system, then the routines
//   waiting for the step) -> Update -> routines waiting for the next frame or whose seconds
//   have passed -> delayed and repeating calls -> Render -> end-of-frame destruction.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DebugLog.h"
#include "engine/core/EngineStatic.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/ServiceRegistry.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/TimerQueue.h"

namespace eng {

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    // Without a clock the engine runs on a FixedStepClock of 1/60 s.
    explicit Engine(std::unique_ptr<IClock> clock = nullptr);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys every object (OnDisable, OnDestroy), frees every routine, then empties the
    // statics this engine filled (Instances, run flags, event subscriptions).
    ~Engine();

    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    DebugLog& log() { return log_; }
    ServiceRegistry& Services() { return services_; }
    IClock& clock() { return *clock_; }

    // Scenes by name. LoadScene takes effect at the start of the next frame: objects that do not
    // survive are disabled and destroyed, the builder creates the new ones, which get Awake and
    // OnEnable at once and Start before their first Update. Returns false for an unknown name.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    bool LoadScene(std::string_view name);
    const std::string& activeSceneName() const { return scene_->name(); }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    // Scene loads applied so far.
    int sceneLoadCount() const { return sceneLoadCount_; }
    // Raised after a load has been applied, with the scene's name.
    Event<std::string_view>& sceneLoaded() { return sceneLoaded_; }

    // Systems run in the order added; the engine does not own them.
    void AddSystem(ISystem& system);
    void RemoveSystem(ISystem& system);

    void Frame();
    void RunFrames(int count);
    // A paused engine keeps running frames but advances no time, physics, routine or timer.
    void SetPaused(bool paused) { time_.SetPaused(paused); }

    // The app asked to quit (the main loop reads this).
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Engine-owned delayed call (not tied to a component).
    void Invoke(double delaySeconds, Callback<void()> call);

    RoutineScheduler& routines() { return routines_; }
    TimerQueue& timers() { return timers_; }

private:
    friend class Scene;
    friend class Component;
    friend class GameObject;
    friend class EngineStatic;
    // Marks that game code may be on the stack; destroyed objects are freed when the
    // outermost scope ends.
    class DispatchScope {
    public:
        explicit DispatchScope(Engine& engine);
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
        ~DispatchScope();

    private:
        Engine& engine_;
    };
    void ApplyPendingLoad();
    void EndStatics();
    void AdvanceTime();
    void RunFixedSteps();

    std::unique_ptr<IClock> clock_;
    Time time_;
    Random random_;
    DebugLog log_;
    ServiceRegistry services_;
    RoutineScheduler routines_;
    TimerQueue timers_;
    std::unique_ptr<Scene> scene_;
    std::vector<ISystem*> systems_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    Event<std::string_view> sceneLoaded_;
    std::string pendingScene_;
    std::vector<EngineStatic*> statics_;  // bound to this engine, emptied when it ends
    double fixedAccumulator_ = 0.0;
    int sceneLoadCount_ = 0;
    int dispatching_ = 0;  // > 0 while game code may be on the stack
    bool quitRequested_ = false;
};

}  // namespace eng
