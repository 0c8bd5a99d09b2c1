#pragma once

// A module that plugs into the frame loop (input, UI, physics, renderer, audio). Hooks run in
// the frame's order, each system in the order it was added:
//   ReadInput -> (Start pass) -> DispatchUi -> per physics step: FixedStep(0.02), then the
//   routines waiting for the step -> (Update, routines, timers) -> Render -> (destruction)
// OnSceneLoaded runs after a scene load has been applied (its objects awake).

#include <string_view>

namespace eng {

class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void ReadInput() {}
    virtual void DispatchUi() {}
    // Sync non-dynamic bodies, step, write dynamic bodies back, deliver trigger callbacks.
    virtual void FixedStep(float dt) { (void)dt; }
    virtual void Render() {}
    virtual void OnSceneLoaded(std::string_view sceneName) { (void)sceneName; }
};

}  // namespace eng
