/*
 * Runs a small state machine over keyframe clips and writes the sampled values to the object's
 * transform and look. Enabling starts a state and lists the animator with the UI system, whose
 * Tick calls then move the time on, switch states and apply the pose. The current state is kept as
 * an index into the public states list, so removing or reordering entries while one plays changes
 * what that index means.
 */
#include "engine/ui/Animator.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace eng {

// The reference returned lasts only until the list grows again, so finish with it before adding
// another state.
AnimatorState& Animator::AddState(std::string name, AnimationClip clip, std::string next) {
    states.push_back({std::move(name), std::move(clip), std::move(next)});
    return states.back();
}

// The first match wins when two states share a name.
int Animator::Find(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::Play(std::string_view stateName) {
    const int state = Find(stateName);
    if (state < 0) {
        Log("Animator on '" + gameObject().name() + "' has no state '" + std::string(stateName) +
            "'");
        return false;
    }
    Start(state);
    return true;
}

std::string_view Animator::currentState() const {
    return current_ >= 0 ? std::string_view(states[static_cast<std::size_t>(current_)].name)
                         : std::string_view();
}

bool Animator::finished() const {
    if (current_ < 0) {
        return false;
    }
    const AnimatorState& state = states[static_cast<std::size_t>(current_)];
    return state.next.empty() && state.clip.Finished(elapsed_);
}

void Animator::OnEnable() {
    // A default name that matches no state starts nothing.
    const int first = defaultState.empty() ? (states.empty() ? -1 : 0) : Find(defaultState);
    if (first >= 0) {
        Start(first);
    }
    if (UiSystem* ui = engine().Services().Get<UiSystem>()) {
        ui->Track(*this);
    }
}

void Animator::OnDisable() {
    if (UiSystem* ui = engine().Services().Get<UiSystem>()) {
        ui->Untrack(*this);
    }
}

void Animator::Start(int state) {
    current_ = state;
    elapsed_ = 0.0f;
    fresh_ = true;
    // While disabled only the state and time are recorded; the object keeps its pose.
    if (isActiveAndEnabled()) {
        Apply();
    }
}

void Animator::Tick(float dt) {
    if (current_ < 0) {
        return;
    }
    // The first tick after a start adds no time, otherwise the opening pose would be skipped.
    if (fresh_) {
        fresh_ = false;
    } else {
        elapsed_ += dt * speed;
    }
    const AnimatorState* state = &states[static_cast<std::size_t>(current_)];
    if (state->clip.Finished(elapsed_) && !state->next.empty()) {
        const int next = Find(state->next);
        // With an unknown follower the state stays current and LocalTime holds its last frame.
        if (next >= 0) {
            // The state ends on its last pose; the time past the end carries into the next.
            ApplyAt(state->clip, state->clip.length);
            // A 0.5 second clip at 0.6 hands on about 0.1. At most one change of state happens per
            // tick.
            const float carry = elapsed_ - state->clip.length;
            current_ = next;
            elapsed_ = carry;
            state = &states[static_cast<std::size_t>(current_)];
        }
    }
    // Wrapping the stored time keeps it small, so float precision does not fade over a long loop.
    if (state->clip.loop && state->clip.length > 0.0f && elapsed_ >= state->clip.length) {
        elapsed_ = std::fmod(elapsed_, state->clip.length);
    }
    Apply();
}

void Animator::Apply() {
    const AnimationClip& clip = states[static_cast<std::size_t>(current_)].clip;
    ApplyAt(clip, clip.LocalTime(elapsed_));
}

// An empty track leaves its property alone, so a value set by an earlier state stays.
void Animator::ApplyAt(const AnimationClip& clip, float t) {
    if (!clip.position.empty()) {
        pose_.SetPositionOffset(transform(), Sample(clip.position, t, clip.curve));
    }
    if (!clip.scale.empty()) {
        pose_.SetScaleFactor(transform(), Sample(clip.scale, t, clip.curve));
    }
    if (!clip.color.empty()) {
        SetLookColor(gameObject(), Sample(clip.color, t, clip.curve));
    }
    // Runs after the colour track, so alpha keys override the alpha that track wrote.
    if (!clip.alpha.empty()) {
        if (auto look = GetLookColor(gameObject())) {
            look->a = Sample(clip.alpha, t, clip.curve);
            SetLookColor(gameObject(), *look);
        }
    }
}

}  // namespace eng
