#pragma once

// Plays named states, each a keyframe clip, on its object: a UI widget or a sprite alike. Each
// time the animator is enabled (or its object shown) it starts its default state from the
// beginning; while disabled it holds the pose it had. Play(name) starts a state from its
// beginning. A state that ends goes on to its `next` state, if it names one, or holds its
// last frame. The UI system advances every enabled animator once a frame, before drawing; the
// frame a state starts shows its first pose.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/PoseDriver.h"

namespace eng {

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    std::string next;  // the state that follows when this one ends; empty = hold
};

class Animator;
template <>
inline constexpr ComponentKind kKindOf<Animator> = ComponentKind::Animator;

class Animator : public Cloneable<Animator> {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty = the first state
    float speed = 1.0f;

    AnimatorState& AddState(std::string name, AnimationClip clip, std::string next = {});
    bool HasState(std::string_view name) const { return Find(name) >= 0; }

    // Starts the named state from its beginning; an unknown name logs a line and changes
    // nothing. On a disabled animator it only takes effect if nothing restarts it first (an
    // enable starts the default state).
    bool Play(std::string_view stateName);
    // The state playing (empty before any) and seconds into it.
    std::string_view currentState() const;
    float stateTime() const { return elapsed_; }
    // The state has played to its end and holds its last frame.
    bool finished() const;

    // Advances by `dt` seconds and applies the pose (the UI system calls it).
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    int Find(std::string_view name) const;
    void Start(int state);
    void Apply();
    void ApplyAt(const AnimationClip& clip, float time);

    int current_ = -1;
    float elapsed_ = 0.0f;
    bool fresh_ = false;  // started since the last tick: the next tick shows the first pose
    PoseDriver pose_;
};

}  // namespace eng
