/*
 * Keeps a coin's picture changing through a chain of timed calls: ScheduleChange sets one, and
 * ChangeSprite swaps the sprite and schedules the next. Ondead breaks the chain for good.
 */
#include "src/playfield/CoinImagies.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"

namespace {
constexpr const char* kChangeSprite = "ChangeSprite";
}

void CoinImagies::OnEnable() {
    ScheduleChange();
}

void CoinImagies::ScheduleChange() {
    // The upper bound is exclusive, so the 1 added makes 10 seconds possible. Each link draws its
    // own delay.
    const int seconds = engine().random().Range(kMinChangeSeconds, kMaxChangeSeconds + 1);
    Invoke(kChangeSprite, static_cast<float>(seconds), [this] { ChangeSprite(); });
}

void CoinImagies::ChangeSprite() {
    // Returning without a new schedule also ends a chain that OnEnable starts on a coin already
    // dead.
    if (dead) {
        return;
    }
    if (!sprites.empty()) {
        const int index = engine().random().Range(0, static_cast<int>(sprites.size()));
        if (auto* renderer = GetComponent<eng::SpriteRenderer>()) {
            renderer->sprite = sprites[static_cast<std::size_t>(index)];
        }
    }
    ScheduleChange();
}

void CoinImagies::Ondead() {
    dead = true;
    // A change still pending is dropped, so it cannot paint over the collected sprite.
    CancelInvoke();
    if (auto* renderer = GetComponent<eng::SpriteRenderer>()) {
        renderer->sprite = deadSperite;
    }
    if (const eng::GameObject* particles = deadParticals.get()) {
        scene().Instantiate(*particles, eng::Vec3(transform().position().xy(), 0.0f), 0.0f);
    }
    if (auto* animator = GetComponent<eng::Animator>()) {
        animator->SetEnabled(true);
    }
}

// Removes the dead coin; the scene's death animation may end with it.
void CoinImagies::destory() {
    Destroy(gameObject());
}
