#include "src/progress/CoinManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "src/progress/GamePrefs.h"

namespace Tessaro {
namespace {

// The balance after a change of `delta`, worked out in 64 bits so nothing wraps: a rise stops at
// the largest int, a fall stops at 0 (or where it stands, when a stored balance is already below
// 0), so no change ever takes the balance below zero.
int ChangedBalance(int current, std::int64_t delta) {
    std::int64_t next = std::int64_t{current} + delta;
    if (delta < 0) {
        next = std::max(next, std::min<std::int64_t>(current, 0));
    }
    return static_cast<int>(std::min<std::int64_t>(next, std::numeric_limits<int>::max()));
}

}  // namespace

eng::Event<int> CoinManager::CoinsUpdated;
eng::StaticInstance<CoinManager> CoinManager::instance_;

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
        // The marker and the gift reach the disk together: a stop between them would leave a
        // store that has the marker but not the coins, and the gift would be lost for good.
        const eng::Preferences::Batch together(prefs);
        prefs.SetInt(FIRST_LAUNCH_KEY, 1);
        AddCoins(FIRST_LAUNCH_GIFT);
    }
}

void CoinManager::ResetCoins() {
    currentCoins_ = GamePrefs(*this).GetInt(PPK_COINS, initialCoins);
}

void CoinManager::AddCoins(int amount) {
    currentCoins_ = ChangedBalance(currentCoins_, amount);
    StoreAndAnnounce();
}

void CoinManager::RemoveCoins(int amount) {
    currentCoins_ = ChangedBalance(currentCoins_, -std::int64_t{amount});
    StoreAndAnnounce();
}

void CoinManager::StoreAndAnnounce() {
    GamePrefs(*this).SetInt(PPK_COINS, currentCoins_);
    CoinsUpdated.Raise(currentCoins_);
}

}  // namespace Tessaro
