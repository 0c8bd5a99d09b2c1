#include "src/playfield/FailFeedback.h"

#include <array>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/GameManager.h"
#include "src/playfield/TargetController.h"

namespace {

// The directions the view is pushed in, one a frame, so every frame of the shake moves it and
// it never drifts one way.
constexpr std::array<eng::Vec2, 8> kShakePattern{{{1.0f, 0.35f},
                                                  {-0.85f, -0.5f},
                                                  {0.6f, 0.7f},
                                                  {-0.7f, 0.25f},
                                                  {0.45f, -0.6f},
                                                  {-0.35f, 0.5f},
                                                  {0.25f, -0.3f},
                                                  {-0.15f, 0.2f}}};

float FadingFrom(float start, float t, float length) {
    return start * (1.0f - eng::Clamp01(t / length));
}

}  // namespace

FailFeedback::FailFeedback(const FailFeedback& other)
    : eng::Cloneable<FailFeedback>(other), eng::IDrawSource(other), target(other.target) {}

void FailFeedback::OnEnable() {
    GameManager::GameStateChanged.Subscribe(
        *this, [this](GameState state) { GameManager_GameStateChanged(state); });
    drawnBy_ = engine().Services().Get<eng::RenderSystem>();
    if (drawnBy_ != nullptr) {
        drawnBy_->AddSource(*this);
    }
}

// Whatever was under way ends with the component: the view is put back and nothing is drawn.
void FailFeedback::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(*this);
    if (drawnBy_ != nullptr) {
        drawnBy_->RemoveSource(*this);
        drawnBy_ = nullptr;
    }
    PutViewBack();
    flashAlpha_ = 0.0f;
    copyAlpha_ = 0.0f;
    targetCopy_.Clear();
}

void FailFeedback::Play() {
    StopRoutine(feedback_);
    PutViewBack();
    feedback_ = StartRoutine(FlashAndShake());
}

// The picture of the failed run is taken of this frame; the flash and the shake begin with
// the next one.
eng::Routine FailFeedback::FlashAndShake() {
    co_await eng::WaitNextFrame();
    auto* camera = engine().Services().Get<eng::Camera>();
    if (camera != nullptr) {
        restView_ = camera->position;
        restHeight_ = camera->height;
        shaking_ = true;
    }
    float t = 0.0f;
    for (std::size_t frame = 0; t < kFlashTime || t < kShakeTime; ++frame) {
        flashAlpha_ = FadingFrom(kFlashColour.a, t, kFlashTime);
        if (camera != nullptr) {
            // Closer in by as much as the push, so the sky never shows its edge.
            const float push = FadingFrom(kShakeAmplitude, t, kShakeTime);
            camera->height =
                restHeight_ * (1.0f - 2.0f * push / (restHeight_ * eng::Camera::kAspect));
            camera->position = restView_ + kShakePattern[frame % kShakePattern.size()] * push;
        }
        co_await eng::WaitNextFrame();
        t += engine().time().deltaTime();
    }
    flashAlpha_ = 0.0f;
    PutViewBack();
}

void FailFeedback::PutViewBack() {
    if (!shaking_) {
        return;
    }
    shaking_ = false;
    if (auto* camera = engine().Services().Get<eng::Camera>()) {
        camera->position = restView_;
        camera->height = restHeight_;
    }
}

void FailFeedback::GameManager_GameStateChanged(GameState state) {
    if (state != GameState::GameOver) {
        return;
    }
    KeepTargetAsDrawn();
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeTarget());
}

// Every sprite on the target was drawn in the frame before the game over (play shows them
// all), whether or not the target has switched them off already in this same event.
void FailFeedback::KeepTargetAsDrawn() {
    targetCopy_.Clear();
    if (!target) {
        return;
    }
    for (const eng::SpriteRenderer* renderer :
         target->GetComponentsInChildren<eng::SpriteRenderer>()) {
        renderer->Draw(targetCopy_);
    }
}

eng::Routine FailFeedback::FadeTarget() {
    float t = 0.0f;
    while (t < kTargetFadeTime) {
        copyAlpha_ = FadingFrom(1.0f, t, kTargetFadeTime);
        co_await eng::WaitNextFrame();
        t += engine().time().deltaTime();
    }
    copyAlpha_ = 0.0f;
    targetCopy_.Clear();
}

void FailFeedback::Draw(eng::DrawList& list) {
    if (flashAlpha_ > 0.0f) {
        const eng::Camera& view = list.GetCamera();
        eng::Color tint = kFlashColour;
        tint.a = flashAlpha_;
        // A little larger than the view, so the shake never shows its edge.
        list.AddRect(eng::DrawLayer::World, view.position,
                     {view.Width() + 1.0f, view.height + 1.0f}, tint, kFlashOrder);
    }
    if (copyAlpha_ > 0.0f) {
        for (eng::DrawCommand command : targetCopy_.Commands()) {
            command.tint.a *= copyAlpha_;
            list.Add(command);
        }
    }
}
