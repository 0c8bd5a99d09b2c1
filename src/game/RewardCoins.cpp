/*
 * Pays out a reward coin by coin while showing it. Rising waits, works out the spawn strip from
 * the camera once, then in each pass spawns a coin, launches it through its CoinController and
 * pays for it. Showing and paying are separate steps, so a missing template costs only the
 * picture.
 */
#include "src/game/RewardCoins.h"

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "src/playfield/CoinController.h"
#include "src/progress/CoinManager.h"
#include "src/progress/DailyRewardManager.h"

namespace {

void PayOneCoin() {
    // One payer or the other, never both, so no coin is counted twice.
    if (Tessaro::DailyRewardManager* daily = Tessaro::DailyRewardManager::Instance()) {
        daily->PayRewardCoins(1);
    } else if (Tessaro::CoinManager* wallet = Tessaro::CoinManager::Instance()) {
        wallet->AddCoins(1);
    }
}

}  // namespace

eng::Routine RewardCoins::Rising(eng::Component& owner, eng::Ref<eng::GameObject> coinTemplate,
                                 int coinNumber, float delay) {
    co_await eng::WaitForSeconds(delay);
    eng::Engine& engine = owner.engine();
    const auto* camera = engine.Services().Get<eng::Camera>();
    const eng::Camera view = camera != nullptr ? *camera : eng::Camera{};
    const float leftX = view.ViewportToWorldPoint(eng::Vec2{0.4f, 0.0f}).x;
    const float rightX = view.ViewportToWorldPoint(eng::Vec2{0.9f, 0.0f}).x;
    const float y = view.ViewportToWorldPoint(eng::Vec2{0.0f, 0.0f}).y;
    for (int i = 0; i < coinNumber; ++i) {
        // A fresh reseed for each coin: a frame later the tick count is a later one.
        engine.random().InitState(static_cast<std::int32_t>(engine.time().tickCount()));
        const float x = engine.random().Range(leftX, rightX);
        if (coinTemplate) {
            eng::GameObject& coin =
                owner.scene().Instantiate(*coinTemplate, eng::Vec3{x, y, 0.0f}, 0.0f);
            if (auto* control = coin.GetComponent<CoinController>()) {
                control->PlayRewardCoinsEffect();
            }
        }
        PayOneCoin();
        // Without this wait the whole loop could run on one tick count, and equal seeds would put
        // the coins at the same x.
        co_await eng::WaitNextFrame();
    }
}
