#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "src/game/types/GameState.h"

class TargetController;

// How a failed throw reads on screen. When a knife meets a knife the view flashes and shakes
// for a moment, starting the frame after the failed run's picture was taken, so the picture
// shows the knives as they met. At the game over the target is switched off; for the half
// second before the game-over form a copy of the target as it was last drawn fades out in its
// place, so the sky does not go empty at once. The copy is drawn by this component alone; the
// target's own renderers stay off.
class FailFeedback : public eng::Cloneable<FailFeedback>, public eng::IDrawSource {
public:
    // The flash: a tint over the play field that fades to nothing.
    static constexpr eng::Color kFlashColour{1.0f, 0.32f, 0.26f, 0.32f};
    static constexpr float kFlashTime = 0.2f;
    // The shake: the view is pushed this far at first, less and less, and put back exactly;
    // it closes in as far as it is pushed, so its edge stays out of sight.
    static constexpr float kShakeAmplitude = 0.09f;  // world units (the view is 10 tall)
    static constexpr float kShakeTime = 0.16f;
    // The target's copy fades out over most of the half second the game-over form waits, and
    // is gone a few frames before the form comes.
    static constexpr float kTargetFadeTime = 0.45f;
    // Drawn over the play field's effects, under the screens.
    static constexpr int kFlashOrder = 50;

    eng::Ref<TargetController> target;

    FailFeedback() = default;
    FailFeedback(const FailFeedback& other);
    FailFeedback& operator=(const FailFeedback&) = delete;

    void OnEnable() override;
    void OnDisable() override;

    // A knife has met a knife and the failed run's picture has been asked for this frame.
    void Play();

    // IDrawSource: the flash and the fading target, while they last.
    void Draw(eng::DrawList& list) override;

private:
    void GameManager_GameStateChanged(GameState state);
    void KeepTargetAsDrawn();
    void PutViewBack();

    eng::Routine FlashAndShake();
    eng::Routine FadeTarget();

    eng::RenderSystem* drawnBy_ = nullptr;
    eng::RoutineId feedback_;
    eng::RoutineId fade_;
    float flashAlpha_ = 0.0f;
    bool shaking_ = false;
    // Where the view stood and how much it showed when the shake began.
    eng::Vec2 restView_;
    float restHeight_ = 0.0f;
    // The target's quads of its last drawn frame, and how opaque the copy is now.
    eng::DrawList targetCopy_;
    float copyAlpha_ = 0.0f;
};
