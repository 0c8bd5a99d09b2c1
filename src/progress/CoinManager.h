#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"

namespace Tessaro {

// The player's coin wallet for the whole life of the app, written through to the preference
// store at every change. Pays a one-time gift on the first launch.
class CoinManager : public eng::Cloneable<CoinManager> {
public:
    static constexpr std::string_view PPK_COINS = "MORVANT_COINS";
    // Present once the first-launch gift has been paid.
    static constexpr std::string_view FIRST_LAUNCH_KEY = "xxx";
    static constexpr int FIRST_LAUNCH_GIFT = 300;

    // Raised with the new balance after every AddCoins and RemoveCoins.
    static eng::Event<int> CoinsUpdated;

    static CoinManager* Instance() { return instance_.get(); }

    // Balance used while no balance is stored (scene data).
    int initialCoins = 0;

    int StartOrder() const override { return eng::StartOrder::AppManager; }
    void Awake() override;
    void Start() override;

    // Reloads the balance from the store.
    // A stored balance is taken as it stands, even below zero.
    void ResetCoins();
    // Saturates at the largest int instead of wrapping.
    void AddCoins(int amount);
    // Callers check Coins first; a removal of more than the balance leaves 0, never less.
    void RemoveCoins(int amount);

    int Coins() const { return currentCoins_; }
    // Sets the balance in memory only: no store write, no event.
    void SetCoins(int coins) { currentCoins_ = coins; }

private:
    static eng::StaticInstance<CoinManager> instance_;
    void StoreAndAnnounce();

    int currentCoins_ = 0;
};

}  // namespace Tessaro
