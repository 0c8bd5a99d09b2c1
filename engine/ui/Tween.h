#pragma once

// Value animations authored on an object and restarted by id, for the small touches of the UI:
// a scale pop when a boss header appears, a slide, a fade.
//   auto& tween = header.AddComponent<eng::Tween>();
//   tween.Add(eng::TweenAnimation::Scale("show", {0.2f, 0.2f}, {1, 1}, 0.35f, eng::Ease::OutBack));
//   tween.Restart("show");   // rewinds every animation with that id and plays it
// Moves are offsets from the object's rest place and scales factors of its rest scale (see
// PoseDriver), fades and colours act on its look. A finished move or scale keeps its end
// pose on top of the rest place (a layout group may move that place); a finished fade or
// colour writes nothing more, so a script may recolour the object afterwards. Animations marked
// playOnEnable restart each time the component is enabled; all of them hold their pose while it is
// disabled. The UI system advances them once a frame before drawing; the frame an animation
// restarts shows its first pose.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Ease.h"
#include "engine/ui/PoseDriver.h"

namespace eng {

enum class TweenKind : unsigned char { Move, Scale, Fade, Color };
enum class TweenLoop : unsigned char { Restart, Yoyo };

struct TweenAnimation {
    std::string id;
    TweenKind kind = TweenKind::Move;
    Vec2 fromVector{};  // Move: offset; Scale: factor
    Vec2 toVector{};
    float fromAlpha = 1.0f;
    float toAlpha = 1.0f;
    Color fromColor = Color::White();
    Color toColor = Color::White();
    // Fade and Color start from the look's value at the restart instead of the `from` value.
    bool fromCurrent = false;
    float duration = 0.3f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // plays this many times; -1 = for ever
    TweenLoop loopType = TweenLoop::Restart;
    bool playOnEnable = false;

    static TweenAnimation Move(std::string id, Vec2 from, Vec2 to, float duration,
                               Ease ease = Ease::OutQuad);
    static TweenAnimation Scale(std::string id, Vec2 from, Vec2 to, float duration,
                                Ease ease = Ease::OutBack);
    static TweenAnimation Fade(std::string id, float from, float to, float duration,
                               Ease ease = Ease::Linear);
    static TweenAnimation Tint(std::string id, Color from, Color to, float duration,
                               Ease ease = Ease::Linear);
};

class Tween;
template <>
inline constexpr ComponentKind kKindOf<Tween> = ComponentKind::Tween;

class Tween : public Cloneable<Tween> {
public:
    TweenAnimation& Add(TweenAnimation animation);
    std::size_t animationCount() const { return animations_.size(); }
    const TweenAnimation& animation(std::size_t index) const { return animations_[index].spec; }

    // Rewinds every animation with this id to its start pose and plays it; returns how many.
    int Restart(std::string_view id);
    void RestartAll();
    // Stops the animations with this id where they are.
    int Pause(std::string_view id);
    // Jumps them to their end pose and stops them.
    int Complete(std::string_view id);
    bool IsPlaying(std::string_view id) const;

    // Advances by `dt` seconds and applies the poses (the UI system calls it).
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Running {
        TweenAnimation spec;
        float elapsed = 0.0f;  // since the restart, delay included
        bool started = false;  // restarted at least once: its pose counts
        bool playing = false;
        bool fresh = false;
        bool lookDue = false;  // its fade or colour is to be written at the next apply
        float startAlpha = 1.0f;
        Color startColor = Color::White();
    };

    void Rewind(Running& r);
    // Progress 0..1 of the current loop after `elapsed`, and whether the animation is done.
    float Progress(const Running& r, bool& done) const;
    void ApplyAll();

    std::vector<Running> animations_;
    PoseDriver pose_;
};

}  // namespace eng
