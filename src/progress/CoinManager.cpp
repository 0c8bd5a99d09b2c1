#include "src/progress/CoinManager.h"

#include "src/progress/GamePrefs.h"

namespace Tessaro {

eng::Event<int> CoinManager::CoinsUpdated;
eng::Ref<CoinManager> CoinManager::instance_;

void CoinManager::Awake() {
    if (instance_ && instance_.get() != this && !instance_->isDestroying()) {
        DestroyImmediate(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

void CoinManager::Start() {
    ResetCoins();
    eng::Preferences& prefs = GamePrefs(*this);
    if (!prefs.HasKey(FIRST_LAUNCH_KEY)) {
        prefs.SetInt(FIRST_LAUNCH_KEY, 1);
        AddCoins(FIRST_LAUNCH_GIFT);
    }
}

void CoinManager::ResetCoins() {
    currentCoins_ = GamePrefs(*this).GetInt(PPK_COINS, initialCoins);
}

void CoinManager::AddCoins(int amount) {
    currentCoins_ += amount;
    StoreAndAnnounce();
}

void CoinManager::RemoveCoins(int amount) {
    currentCoins_ -= amount;
    StoreAndAnnounce();
}

void CoinManager::StoreAndAnnounce() {
    GamePrefs(*this).SetInt(PPK_COINS, currentCoins_);
    CoinsUpdated.Raise(currentCoins_);
}

}  // namespace Tessaro
