/*
 * Both forms are laid out on the same widgets by switching objects on and off through UiShow, so
 * each call has to undo what the other form left behind. The title form is one fixed list plus the
 * row spacing. The game-over form also fills in texts from the state manager and from the UI
 * manager's runLevel(), and leaves the share picture to a helper, because its visibility depends
 * on whether a picture can be loaded.
 */
#include "src/ui/MenuScreen.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/IRenderer.h"
#include "src/game/GameManager.h"
#include "src/progress/StateManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/UiShow.h"

namespace {

void ShowScreenshot(UIManager& ui) {
    if (!ui.shareImage) {
        return;
    }
    GameManager* game = GameManager::Instance();
    eng::IRenderer* renderer = ui.engine().Services().Get<eng::IRenderer>();
    // The texture stays at its default when the game manager or the renderer is missing, so those
    // cases end in the same branch as a picture that could not be loaded.
    eng::Texture picture;
    if (game != nullptr && renderer != nullptr) {
        picture = game->LoadedScrenshot();
    }
    if (!picture.Valid()) {
        // No picture of the failed run (never captured, or the file is unreadable): the form
        // goes without it rather than showing an empty frame.
        UiShow::Hide(ui.shareImage);
        return;
    }
    // Shown again here because the title form, or an earlier game over without a picture, may have
    // hidden it.
    UiShow::Show(ui.shareImage);
    ui.shareImage->SetOwnedTexture(picture, *renderer);
}

// What the player wants to know after a run: how far it went (beside the best ever) and the
// coins to spend in the shop.
void ShowRunLevelAndCoins(UIManager& ui) {
    // The level comes from the UI manager's own copy, taken when the run ended; the state
    // manager's current level may already be back at 0 when this form appears.
    const int level = ui.runLevel();
    // Level 0 means there is no run to report, so the text is hidden; its label is still written
    // below, to no visible effect.
    UiShow::Set(ui.runStateTxt, level > 0);
    UiShow::Label(ui.runStateTxt, "LEVEL: " + std::to_string(level));
    UiShow::Show(ui.menuCoinUI);
}

}  // namespace

// The game's name is not in this list, so it stays as it was, while ShowGameOverForm hides it. A
// widget added to the game-over form needs a `hide` entry here if the title form must not show it.
void MenuScreen::LayOutTitleForm(UIManager& ui) {
    constexpr bool show = true;
    constexpr bool hide = false;
    UiShow::LayOut({
        {UiShow::ObjectOf(ui.gameplayUI), hide},
        {UiShow::ObjectOf(ui.reviveUI), hide},
        {UiShow::ObjectOf(ui.gameOverUI), show},
        {UiShow::ObjectOf(ui.shareImage), hide},
        {UiShow::ObjectOf(ui.highestStateTxt), hide},
        {UiShow::ObjectOf(ui.runStateTxt), hide},
        {UiShow::ObjectOf(ui.menuCoinUI), hide},
        {UiShow::ObjectOf(ui.freeCoinsBtn), hide},
        {UiShow::ObjectOf(ui.dailyRewardBtn), hide},
        {UiShow::ObjectOf(ui.restartBtn), hide},
        {UiShow::ObjectOf(ui.shareBtn), hide},
        {UiShow::ObjectOf(ui.playBtn), show},
        {UiShow::ObjectOf(ui.cycleAdBtn), hide},
        {UiShow::ObjectOf(ui.colorAdBtn), hide},
    });
    if (ui.horizontalLayoutGroup) {
        ui.horizontalLayoutGroup->SetSpacing(UIManager::kTitleRowSpacing);
    }
}

void MenuScreen::ShowGameOverForm(UIManager& ui) {
    constexpr bool show = true;
    constexpr bool hide = false;
    UiShow::LayOut({
        {UiShow::ObjectOf(ui.gameplayUI), hide},
        {UiShow::ObjectOf(ui.gameOverUI), show},
        {UiShow::ObjectOf(ui.gameNameTxt), hide},
        {UiShow::ObjectOf(ui.highestStateTxt), show},
    });
    const Tessaro::StateManager* progress = Tessaro::StateManager::Instance();
    // Without a state manager the label reads "HIGHEST LEVEL: 0".
    UiShow::Label(
        ui.highestStateTxt,
        "HIGHEST LEVEL: " + std::to_string(progress != nullptr ? progress->HighestState() : 0));
    ShowRunLevelAndCoins(ui);
    // Play and restart trade places here: the title form shows the first and hides the second. The
    // free-coins button is in neither list of this form and keeps the state it had.
    UiShow::LayOut({
        {UiShow::ObjectOf(ui.playBtn), hide},
        {UiShow::ObjectOf(ui.restartBtn), show},
        {UiShow::ObjectOf(ui.cycleAdBtn), show},
        {UiShow::ObjectOf(ui.colorAdBtn), show},
        {UiShow::ObjectOf(ui.dailyRewardBtn), show},
        {UiShow::ObjectOf(ui.shareBtn), show},
    });
    ShowScreenshot(ui);
    if (ui.horizontalLayoutGroup) {
        ui.horizontalLayoutGroup->SetSpacing(UIManager::kGameOverRowSpacing);
    }
}
