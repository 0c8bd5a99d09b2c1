/*
 * Carries the end of an ad over to the game manager or the ad manager, and does nothing when that
 * manager is absent.
 */
#include "src/ads/AdOutcome.h"

#include "src/ads/AdManager.h"

#include "src/game/GameManager.h"
#include "src/ui/UIManager.h"

namespace ads {

void EndRewardedVideo(bool rewardEarned) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr || game->GetGameState() != GameState::Revive) {
        return;
    }
    if (rewardEarned) {
        game->SetContinueGame();
        return;
    }
    const UIManager* ui = UIManager::Instance();
    // Without that request the run stays in Revive.
    if (ui != nullptr && ui->IsWatchAdToContinue()) {
        game->GameOver();
    }
}

void InterstitialClosed() {
    if (AdManager* manager = AdManager::Instance()) {
        manager->Intrestitialcounter = 0;
    }
}

}  // namespace ads
