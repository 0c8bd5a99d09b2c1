#include "src/ui/UIManager.h"

#include <string>
#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "src/ads/AdManager.h"
#include "src/audio/SoundManager.h"
#include "src/game/GameManager.h"
#include "src/progress/CoinManager.h"
#include "src/progress/DailyRewardManager.h"
#include "src/progress/StateManager.h"
#include "src/share/ShareManager.h"
#include "src/ui/Hud.h"
#include "src/ui/MenuScreen.h"
#include "src/ui/PanelFade.h"
#include "src/ui/UiShow.h"
#include "src/ui/UrlOpener.h"

eng::StaticInstance<UIManager> UIManager::instance_;

namespace {

using Tessaro::CoinManager;
using Tessaro::DailyRewardManager;
using Tessaro::ShareManager;
using Tessaro::SoundManager;
using Tessaro::StateManager;

}  // namespace

// --- Lifecycle -------------------------------------------------------------------------------

void UIManager::Awake() {
    // The newest UI manager wins: an older one's screens go at once.
    if (instance_ && instance_.get() != this) {
        DestroyImmediate(instance_->gameObject());
    }
    instance_ = this;
}

void UIManager::OnEnable() {
    GameManager::GameStateChanged.Subscribe(*this,
                                            [this](GameState state) { OnGameStateChanged(state); });
}

void UIManager::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(*this);
}

void UIManager::OnDestroy() {
    if (instance_.get() == this) {
        instance_ = nullptr;
    }
}

void UIManager::Start() {
    if (GameManager::IsRestart()) {
        // A reload after a finished level or a restart goes straight into play.
        ShowGameplayScreen();
        return;
    }
    LayOutTitleForm();
}

void UIManager::LayOutTitleForm() {
    MenuScreen::LayOutTitleForm(*this);
}

void UIManager::RemapRefs(const eng::CloneMap& map) {
    map.Remap(gameplayUI);
    map.Remap(stateUI);
    map.Remap(stateTxt);
    map.Remap(coinUI);
    map.Remap(coinsTxt);
    map.Remap(bossFightUI);
    map.Remap(bossFightUI1);
    map.Remap(bossNameTxt);
    map.Remap(knifeCountUI);
    map.Remap(gameplayPanel);
    map.Remap(reviveUI);
    map.Remap(reviveCoverImg);
    map.Remap(gameOverUI);
    map.Remap(gameNameTxt);
    map.Remap(highestStateTxt);
    map.Remap(runStateTxt);
    map.Remap(menuCoinUI);
    map.Remap(menuCoinsTxt);
    map.Remap(shareImage);
    map.Remap(freeCoinsBtn);
    map.Remap(dailyRewardBtn);
    map.Remap(dailyRewardText);
    map.Remap(playBtn);
    map.Remap(restartBtn);
    map.Remap(shareBtn);
    map.Remap(soundOnBtn);
    map.Remap(soundOffBtn);
    map.Remap(musicOnBtn);
    map.Remap(musicOffBtn);
    map.Remap(cycleAdBtn);
    map.Remap(colorAdBtn);
    map.Remap(settingAnim);
    map.Remap(servicesAnim);
    map.Remap(horizontalLayoutGroup);
}

// --- Game states -----------------------------------------------------------------------------

void UIManager::OnGameStateChanged(GameState state) {
    switch (state) {
        case GameState::Prepare:
            break;
        case GameState::Playing:
            ShowPlaying();
            StartRoutine(FadingOutGameplayPanel());
            break;
        case GameState::Revive:
            StartRoutine(ShowReviveUI(kMenuDelay));
            break;
        case GameState::GameOver:
            // Read before the game manager sets the run's level back to 0.
            if (const StateManager* progress = StateManager::Instance()) {
                runLevel_ = progress->CurrentState();
            }
            StartRoutine(ShowGameOverUI(kMenuDelay));
            break;
        case GameState::FinishState:
            StartRoutine(FadingInGameplayPanel(kFinishFadeDelay));
            break;
    }
}

void UIManager::ShowPlaying() {
    ShowGameplayScreen();
    Hud::ShowHeader(*this);
}

void UIManager::ShowGameplayScreen() {
    UiShow::Hide(gameOverUI);
    UiShow::Hide(reviveUI);
    UiShow::Show(gameplayUI);
}

// --- Every frame -----------------------------------------------------------------------------

void UIManager::Update() {
    Hud::Refresh(*this);
}

// --- Calls of the match flow -----------------------------------------------------------------

void UIManager::UpdateKnifesImg(int knifeCount, eng::Color disableColor, eng::Color enableColor) {
    lastKnifeCount_ = knifeCount;
    lastDisableColor_ = disableColor;
    lastEnableColor_ = enableColor;
    Hud::RecolourKnifeIcons(knifeCountUI, knifeCount, disableColor, enableColor);
}

void UIManager::SetBossName(std::string name) {
    bossName_ = name;
    Hud::ShowBossName(bossNameTxt, std::move(name));
}

void UIManager::DisableGameOverUI() {
    StartRoutine(DisableAndEnableGameOverUI());
}

// --- Buttons ---------------------------------------------------------------------------------

void UIManager::PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySound(sound->button, true, 1.0f);
    }
}

void UIManager::PlayBtn() {
    if (GameManager* game = GameManager::Instance()) {
        game->PlayingGame();
    }
}

void UIManager::RestartBtn(float delay) {
    ReloadActiveScene(delay);
}

void UIManager::ReloadActiveScene(float delay) {
    if (GameManager* game = GameManager::Instance()) {
        game->LoadScene(engine().activeSceneName(), delay);
    }
}

void UIManager::NativeShareBtn() {
    if (ShareManager* share = ShareManager::Instance()) {
        share->NativeShare();
    }
}

void UIManager::CharacterBtn() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        return;
    }
    // The level on show is left unplayed: the play scene the shop returns to starts that same
    // level again, as after a launch, instead of counting it as passed and raising the highest
    // level without a throw.
    if (StateManager* progress = StateManager::Instance()) {
        progress->ResetState();
    }
    game->LoadScene("Character", kCharacterSceneDelay);
}

void UIManager::SettingBtn() {
    if (servicesAnim) {
        servicesAnim->Play(servicesBtns_Hide.name);
    }
    if (settingAnim) {
        settingAnim->Play(settingBtns_Show.name);
    }
}

void UIManager::BackBtn() {
    if (settingAnim) {
        settingAnim->Play(settingBtns_Hide.name);
    }
    if (servicesAnim) {
        servicesAnim->Play(servicesBtns_Show.name);
    }
}

void UIManager::ToggleSound() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->ToggleMute();
    }
}

void UIManager::ToggleMusic() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->ToggleMusic();
    }
}

void UIManager::RateAppBtn() {
    if (const ShareManager* share = ShareManager::Instance()) {
        OpenUrl(share->AppUrl());
    }
}

void UIManager::FacebookShareBtn() {
    if (ShareManager* share = ShareManager::Instance()) {
        share->FacebookShare();
    }
}

void UIManager::TwitterShareBtn() {
    if (ShareManager* share = ShareManager::Instance()) {
        share->TwitterShare();
    }
}

int UIManager::RoundedReward(int draw) {
    return draw / 5 * 5;
}

void UIManager::DailyRewardBtn() {
    DailyRewardManager* daily = DailyRewardManager::Instance();
    // The button is greyed while no reward is due; a click that still arrives (a script, the
    // frame before the first refresh) pays nothing.
    if (daily == nullptr || !daily->CanRewardNow()) {
        return;
    }
    // The next reward moment and the coins still to pay reach the store together.
    PayReward(daily->ClaimReward());
}

void UIManager::PayReward(int amount) {
    // The menu steps aside while the reward coins rise, each paid as it appears.
    if (GameManager* game = GameManager::Instance()) {
        game->CreateCoinsForReward(amount, kRewardCoinsDelay);
        return;
    }
    // No play field to show coins on: the wallet is paid all at once.
    DisableGameOverUI();
    Invoke("PayRewardCoins", kRewardCoinsDelay, [amount] {
        if (DailyRewardManager* daily = DailyRewardManager::Instance()) {
            daily->PayRewardCoins(amount);
        } else if (CoinManager* wallet = CoinManager::Instance()) {
            wallet->AddCoins(amount);
        }
    });
}

void UIManager::FreeCoinsBtn() {
    UiShow::Hide(freeCoinsBtn);
    isWatchAdToContinue_ = false;
}

void UIManager::ReviveBtn() {
    // Hiding the revive screen ends its countdown without a game over.
    UiShow::Hide(reviveUI);
    // Set before the video is asked for, so a video that closes at once without the reward
    // finds it set and ends the run.
    isWatchAdToContinue_ = true;
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr || !ads->RewardedVideo()) {
        // No network shows a video, so nothing would ever end the revive offer: the run ends
        // as if skipped.
        if (GameManager* game = GameManager::Instance()) {
            game->GameOver();
        }
    }
}

void UIManager::SkipBtn() {
    UiShow::Hide(reviveUI);
    if (GameManager* game = GameManager::Instance()) {
        game->GameOver();
    }
}

void UIManager::CycleAd() {
    OpenUrl(cycleAdUrl);
}

void UIManager::ColorAd() {
    OpenUrl(colorAdUrl);
}

void UIManager::OpenUrl(const std::string& url) {
    if (UrlOpener* browser = engine().Services().Get<UrlOpener>()) {
        browser->OpenURL(url);
    }
}

// --- Timed routines --------------------------------------------------------------------------

eng::Routine UIManager::ShowGameOverUI(float delay) {
    co_await eng::WaitForSeconds(delay);
    ShowGameOverForm();
}

void UIManager::ShowGameOverForm() {
    MenuScreen::ShowGameOverForm(*this);
}

eng::Routine UIManager::ShowReviveUI(float delay) {
    co_await eng::WaitForSeconds(delay);
    UiShow::Show(reviveUI);
    StartRoutine(ReviveCountDown());
}

eng::Routine UIManager::ReviveCountDown() {
    float t = 0.0f;
    while (true) {
        // The screen first: once the revive or skip button has hidden it, the player has
        // decided, even on the very frame the time runs out.
        if (!reviveUI || !reviveUI->activeInHierarchy()) {
            co_return;
        }
        GameManager* game = GameManager::Instance();
        const float waitTime = game != nullptr ? game->reviveWaitTime : 0.0f;
        if (t >= waitTime) {
            UiShow::Hide(reviveUI);
            if (game != nullptr) {
                game->GameOver();
            }
            co_return;
        }
        t += engine().time().deltaTime();
        if (reviveCoverImg) {
            reviveCoverImg->SetFillAmount(eng::Lerp(1.0f, 0.0f, eng::Clamp01(t / waitTime)));
        }
        co_await eng::WaitNextFrame();
    }
}

eng::Routine UIManager::FadingOutGameplayPanel() {
    if (!gameplayPanel) {
        co_return;
    }
    UiShow::Show(gameplayPanel);
    co_await PanelFade::Fade(engine().time(), gameplayPanel, gameplayPanel->color, 0.0f,
                             kFadingTime);
    UiShow::Hide(gameplayPanel);
}

eng::Routine UIManager::FadingInGameplayPanel(float delay) {
    co_await eng::WaitForSeconds(delay);
    UiShow::Show(gameplayPanel);
    const eng::Color from = gameplayPanel ? gameplayPanel->color : eng::Color::Black();
    co_await PanelFade::Fade(engine().time(), gameplayPanel, from, 1.0f, kFadingTime);
    // The level is done: the same scene comes again with the next level.
    ReloadActiveScene(0.0f);
}

eng::Routine UIManager::DisableAndEnableGameOverUI() {
    UiShow::Hide(gameOverUI);
    co_await eng::WaitForSeconds(kRewardMenuHideTime);
    UiShow::Show(gameOverUI);
}
