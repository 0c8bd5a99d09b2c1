/*
 * Plays a list of animations on one object, each with its own clock. Rewind starts a clock, Tick
 * advances the playing ones, Progress turns a clock into a position from 0 to 1, and ApplyAll
 * writes the results. Moves are added up and scales multiplied before they go to the shared pose
 * driver in one write each, while fades and colours are written directly to the object's look.
 * Enabling the component rewinds the animations marked for it and registers with the UI system if
 * there is one; disabling unregisters it.
 */
#include "engine/ui/Tween.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace eng {

TweenAnimation TweenAnimation::Move(std::string id, Vec2 from, Vec2 to, float duration, Ease ease) {
    TweenAnimation a;
    a.id = std::move(id);
    a.kind = TweenKind::Move;
    a.fromVector = from;
    a.toVector = to;
    a.duration = duration;
    a.ease = ease;
    return a;
}

TweenAnimation TweenAnimation::Scale(std::string id, Vec2 from, Vec2 to, float duration,
                                     Ease ease) {
    // Scale shares the vector fields with Move, so only the kind differs.
    TweenAnimation a = Move(std::move(id), from, to, duration, ease);
    a.kind = TweenKind::Scale;
    return a;
}

TweenAnimation TweenAnimation::Fade(std::string id, float from, float to, float duration,
                                    Ease ease) {
    TweenAnimation a;
    a.id = std::move(id);
    a.kind = TweenKind::Fade;
    a.fromAlpha = from;
    a.toAlpha = to;
    a.duration = duration;
    a.ease = ease;
    return a;
}

TweenAnimation TweenAnimation::Tint(std::string id, Color from, Color to, float duration,
                                    Ease ease) {
    TweenAnimation a;
    a.id = std::move(id);
    a.kind = TweenKind::Color;
    a.fromColor = from;
    a.toColor = to;
    a.duration = duration;
    a.ease = ease;
    return a;
}

// Returns the stored spec, so changes made through the reference reach the animation itself.
// Nothing is applied to the object here.
TweenAnimation& Tween::Add(TweenAnimation animation) {
    animations_.push_back(Running{std::move(animation)});
    return animations_.back().spec;
}

int Tween::Restart(std::string_view id) {
    int count = 0;
    for (Running& r : animations_) {
        if (r.spec.id == id) {
            Rewind(r);
            ++count;
        }
    }
    // Applied only after all matches are rewound, so a fromCurrent start reads the look before any
    // of them writes it.
    if (count > 0) {
        ApplyAll();
    }
    return count;
}

void Tween::RestartAll() {
    for (Running& r : animations_) {
        Rewind(r);
    }
    ApplyAll();
}

// Stops the clock but leaves the animation started, so a paused move or scale still contributes
// its present value in ApplyAll.
int Tween::Pause(std::string_view id) {
    int count = 0;
    for (Running& r : animations_) {
        if (r.spec.id == id && r.playing) {
            r.playing = false;
            ++count;
        }
    }
    return count;
}

int Tween::Complete(std::string_view id) {
    int count = 0;
    for (Running& r : animations_) {
        if (r.spec.id == id) {
            // An endless animation is counted as a single loop, as a negative count would push the
            // clock backwards.
            const int loops = r.spec.loops < 0 ? 1 : r.spec.loops;
            // ApplyAll skips animations that never started, and a look needs its start values
            // captured first.
            if (!r.started) {
                Rewind(r);
            }
            r.elapsed = r.spec.delay + r.spec.duration * static_cast<float>(loops);
            r.playing = false;
            r.fresh = false;
            r.lookDue = true;
            ++count;
        }
    }
    if (count > 0) {
        ApplyAll();
    }
    return count;
}

bool Tween::IsPlaying(std::string_view id) const {
    for (const Running& r : animations_) {
        if (r.spec.id == id && r.playing) {
            return true;
        }
    }
    return false;
}

void Tween::OnEnable() {
    bool any = false;
    for (Running& r : animations_) {
        if (r.spec.playOnEnable) {
            Rewind(r);
            any = true;
        }
    }
    if (any) {
        // Puts the starting values on the object at once, without waiting for a tick.
        ApplyAll();
    }
    if (UiSystem* ui = engine().Services().Get<UiSystem>()) {
        ui->Track(*this);
    }
}

void Tween::OnDisable() {
    if (UiSystem* ui = engine().Services().Get<UiSystem>()) {
        ui->Untrack(*this);
    }
}

// Resets the clock and captures where a look starts from. With fromCurrent that is the object's
// present colour, or the spec's value if it has no look; moves and scales use fromVector either
// way.
void Tween::Rewind(Running& r) {
    r.elapsed = 0.0f;
    r.started = true;
    r.playing = true;
    r.fresh = true;
    r.lookDue = true;
    if (r.spec.fromCurrent) {
        const auto look = GetLookColor(gameObject());
        r.startAlpha = look ? look->a : r.spec.fromAlpha;
        r.startColor = look ? *look : r.spec.fromColor;
    } else {
        r.startAlpha = r.spec.fromAlpha;
        r.startColor = r.spec.fromColor;
    }
}

// Returns the position before easing and sets done once all loops are over. During the delay it
// stays at 0, so the starting value already shows.
float Tween::Progress(const Running& r, bool& done) const {
    const TweenAnimation& s = r.spec;
    const float active = r.elapsed - s.delay;
    done = false;
    if (active <= 0.0f) {
        return 0.0f;
    }
    // Without a duration it finishes as soon as the delay has passed, even when endless, and the
    // division below is avoided.
    if (s.duration <= 0.0f) {
        done = true;
        return 1.0f;
    }
    const float loopsDone = active / s.duration;
    if (s.loops >= 0 && loopsDone >= static_cast<float>(s.loops)) {
        done = true;
        // An even number of Yoyo loops ends where it began: 2 loops end at 0, 3 loops at 1.
        const bool endsReversed = s.loopType == TweenLoop::Yoyo && s.loops % 2 == 0;
        return endsReversed ? 0.0f : 1.0f;
    }
    const float whole = std::floor(loopsDone);
    const float t = loopsDone - whole;
    // Odd loops run in reverse: with duration 2 and 2.5 active, 1.25 loops are done, so t is 0.25
    // and the result 0.75.
    const bool backwards = s.loopType == TweenLoop::Yoyo && static_cast<long>(whole) % 2 == 1;
    return backwards ? 1.0f - t : t;
}

void Tween::Tick(float dt) {
    bool any = false;
    for (Running& r : animations_) {
        // Finished and paused animations count too, because the offset and factor are rebuilt from
        // all started ones.
        any = any || r.started;
        if (!r.playing) {
            continue;
        }
        // Set before the done check, so the finishing tick still writes the final colour.
        r.lookDue = true;
        // The first tick after a rewind spends no time, so the starting value is held and a long
        // dt cannot skip the opening.
        if (r.fresh) {
            r.fresh = false;
            continue;
        }
        r.elapsed += dt;
        bool done = false;
        Progress(r, done);
        if (done) {
            r.playing = false;
        } else if (r.spec.loops < 0 && r.spec.duration > 0.0f) {
            // Endless loops keep their clock small.
            const float period =
                r.spec.duration * (r.spec.loopType == TweenLoop::Yoyo ? 2.0f : 1.0f);
            // A Yoyo period is two durations, which keeps the direction: with duration 1, delay
            // 0.5 and elapsed 2.8, active 2.3 becomes 0.3 and elapsed 0.8, at the same progress.
            const float active = r.elapsed - r.spec.delay;
            if (active > period) {
                r.elapsed = r.spec.delay + std::fmod(active, period);
            }
        }
    }
    if (any) {
        ApplyAll();
    }
}

void Tween::ApplyAll() {
    // These flags leave position and scale untouched when no started animation drives them.
    bool moved = false;
    bool scaled = false;
    Vec2 offset{};
    Vec2 factor{1.0f, 1.0f};
    for (Running& r : animations_) {
        if (!r.started) {
            continue;
        }
        const bool look = r.spec.kind == TweenKind::Fade || r.spec.kind == TweenKind::Color;
        if (look && !r.lookDue) {
            continue;  // a look is set only when it is due; nothing else reads the progress
        }
        bool done = false;
        const float p = Evaluate(r.spec.ease, Progress(r, done));
        switch (r.spec.kind) {
            case TweenKind::Move:
                offset += Lerp(r.spec.fromVector, r.spec.toVector, p);
                moved = true;
                break;
            case TweenKind::Scale: {
                const Vec2 f = Lerp(r.spec.fromVector, r.spec.toVector, p);
                factor = Vec2{factor.x * f.x, factor.y * f.y};
                scaled = true;
                break;
            }
            case TweenKind::Fade:
                // Reads the colour back and replaces only its alpha, so red, green and blue set
                // elsewhere survive a fade.
                if (auto colour = GetLookColor(gameObject())) {
                    colour->a = Lerp(r.startAlpha, r.spec.toAlpha, p);
                    SetLookColor(gameObject(), *colour);
                }
                break;
            case TweenKind::Color:
                SetLookColor(gameObject(), Lerp(r.startColor, r.spec.toColor, p));
                break;
        }
        // Once an animation stops playing its look is no longer rewritten, which leaves other code
        // free to set the colour.
        r.lookDue = false;
    }
    if (moved) {
        pose_.SetPositionOffset(transform(), offset);
    }
    if (scaled) {
        pose_.SetScaleFactor(transform(), factor);
    }
}

}  // namespace eng
