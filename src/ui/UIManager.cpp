#include "src/ui/UIManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/Tween.h"
#include "src/ads/AdManager.h"
#include "src/audio/SoundManager.h"
#include "src/game/GameManager.h"
#include "src/progress/CoinManager.h"
#include "src/progress/DailyRewardManager.h"
#include "src/progress/GamePrefs.h"
#include "src/progress/StateManager.h"
#include "src/share/ShareManager.h"
#include "src/ui/UrlOpener.h"

eng::StaticInstance<UIManager> UIManager::instance_;

namespace {

using Tessaro::CoinManager;
using Tessaro::DailyRewardManager;
using Tessaro::ShareManager;
using Tessaro::SoundManager;
using Tessaro::StateManager;

// To show or to hide a widget is to make the object that carries it active or inactive.
void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}
template <class Widget>
void SetShown(const eng::Ref<Widget>& widget, bool shown) {
    if (widget) {
        widget->gameObject().SetActive(shown);
    }
}
template <class Target>
void Show(const Target& target) {
    SetShown(target, true);
}
template <class Target>
void Hide(const Target& target) {
    SetShown(target, false);
}

void SetLabel(const eng::Ref<eng::Text>& label, std::string_view value) {
    if (label) {
        label->SetText(value);
    }
}

// Hours within the day, minutes and seconds, each without leading zeros: "5:0:9".
std::string CountdownText(DailyRewardManager::Ticks remaining) {
    const auto total = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    const auto hours = (total / 3600) % 24;
    const auto minutes = (total / 60) % 60;
    const auto seconds = total % 60;
    return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds);
}

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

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
        Hide(gameOverUI);
        Hide(reviveUI);
        Show(gameplayUI);
        return;
    }
    LayOutTitleForm();
}

void UIManager::LayOutTitleForm() {
    Hide(gameplayUI);
    Hide(reviveUI);
    Show(gameOverUI);
    Hide(shareImage);
    Hide(highestStateTxt);
    Hide(freeCoinsBtn);
    Hide(dailyRewardBtn);
    Hide(restartBtn);
    Hide(shareBtn);
    Show(playBtn);
    Hide(cycleAdBtn);
    Hide(colorAdBtn);
    if (horizontalLayoutGroup) {
        horizontalLayoutGroup->SetSpacing(kTitleRowSpacing);
    }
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
            StartRoutine(ShowGameOverUI(kMenuDelay));
            break;
        case GameState::FinishState:
            StartRoutine(FadingInGameplayPanel(kFinishFadeDelay));
            break;
    }
}

void UIManager::ShowPlaying() {
    Hide(gameOverUI);
    Hide(reviveUI);
    Show(gameplayUI);
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->IsBossState()) {
        Hide(stateUI);
        Hide(coinUI);
        Show(bossFightUI);
        Show(bossFightUI1);
        if (bossFightUI1) {
            if (auto* tween = bossFightUI1->GetComponent<eng::Tween>()) {
                tween->Restart("show");
            }
        }
        return;
    }
    Hide(bossFightUI);
    Show(coinUI);
    Show(stateUI);
    const StateManager* progress = StateManager::Instance();
    int level = progress != nullptr ? progress->CurrentState() : 0;
    if (level == 0) {
        // Before the first level of a run the header names the best level reached.
        level = Tessaro::GamePrefs(*this).GetInt(StateManager::HIGHESTSTATE, 1);
    }
    SetLabel(stateTxt, "LEVEL: " + std::to_string(level));
}

// --- Every frame -----------------------------------------------------------------------------

void UIManager::Update() {
    RefreshSwitches();
    if (const CoinManager* wallet = CoinManager::Instance()) {
        SetLabel(coinsTxt, std::to_string(wallet->Coins()));
    }
    RefreshDailyReward();
}

void UIManager::RefreshSwitches() {
    const SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) {
        return;
    }
    const bool musicOff = sound->IsMusicOff();
    SetShown(musicOffBtn, musicOff);
    SetShown(musicOnBtn, !musicOff);
    const bool muted = sound->IsMuted();
    SetShown(soundOnBtn, !muted);
    SetShown(soundOffBtn, muted);
}

void UIManager::RefreshDailyReward() {
    const DailyRewardManager* daily = DailyRewardManager::Instance();
    if (daily == nullptr) {
        return;
    }
    const bool due = daily->CanRewardNow();
    SetLabel(dailyRewardText,
             due ? std::string("Grap") : CountdownText(daily->TimeUntilNextReward()));
    if (dailyRewardBtn) {
        dailyRewardBtn->SetInteractable(due);
    }
}

// --- Calls of the match flow -----------------------------------------------------------------

void UIManager::UpdateKnifesImg(int knifeCount, eng::Color disableColor, eng::Color enableColor) {
    lastKnifeCount_ = knifeCount;
    lastDisableColor_ = disableColor;
    lastEnableColor_ = enableColor;
    if (!knifeCountUI) {
        return;
    }
    const eng::Transform& icons = knifeCountUI->transform();
    const int n = static_cast<int>(icons.childCount());
    const int left = std::clamp(knifeCount, 0, n);
    // The knives still to throw are the last icons.
    for (int i = 0; i < n; ++i) {
        if (auto* image = icons.GetChild(static_cast<std::size_t>(i))
                              .gameObject()
                              .GetComponent<eng::Image>()) {
            image->color = i < n - left ? disableColor : enableColor;
        }
    }
}

void UIManager::SetBossName(std::string name) {
    bossName_ = name;
    SetLabel(bossNameTxt, UpperCase(std::move(name)));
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
    if (GameManager* game = GameManager::Instance()) {
        game->LoadScene("Character", kCharacterSceneDelay);
    }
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
    Hide(freeCoinsBtn);
    isWatchAdToContinue_ = false;
}

void UIManager::ReviveBtn() {
    // Hiding the revive screen ends its countdown without a game over.
    Hide(reviveUI);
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
    Hide(reviveUI);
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
    Hide(gameplayUI);
    Show(gameOverUI);
    Hide(gameNameTxt);
    Show(highestStateTxt);
    const StateManager* progress = StateManager::Instance();
    SetLabel(
        highestStateTxt,
        "HIGHEST LEVEL: " + std::to_string(progress != nullptr ? progress->HighestState() : 0));
    Hide(playBtn);
    Show(restartBtn);
    Show(cycleAdBtn);
    Show(colorAdBtn);
    Show(dailyRewardBtn);
    Show(shareBtn);
    ShowScreenshot();
    if (horizontalLayoutGroup) {
        horizontalLayoutGroup->SetSpacing(kGameOverRowSpacing);
    }
}

void UIManager::ShowScreenshot() {
    if (!shareImage) {
        return;
    }
    GameManager* game = GameManager::Instance();
    eng::IRenderer* renderer = engine().Services().Get<eng::IRenderer>();
    eng::Texture picture;
    if (game != nullptr && renderer != nullptr) {
        picture = game->LoadedScrenshot();
    }
    if (!picture.Valid()) {
        // No picture of the failed run (never captured, or the file is unreadable): the form
        // goes without it rather than showing an empty frame.
        Hide(shareImage);
        return;
    }
    Show(shareImage);
    shareImage->SetOwnedTexture(picture, *renderer);
}

eng::Routine UIManager::ShowReviveUI(float delay) {
    co_await eng::WaitForSeconds(delay);
    Show(reviveUI);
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
            Hide(reviveUI);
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
    Show(gameplayPanel);
    const eng::Color from = gameplayPanel->color;
    const eng::Color to{from.r, from.g, from.b, 0.0f};
    float t = 0.0f;
    while (t < kFadingTime) {
        t += engine().time().deltaTime();
        if (gameplayPanel) {
            gameplayPanel->color = eng::Lerp(from, to, eng::Clamp01(t / kFadingTime));
        }
        co_await eng::WaitNextFrame();
    }
    Hide(gameplayPanel);
}

eng::Routine UIManager::FadingInGameplayPanel(float delay) {
    co_await eng::WaitForSeconds(delay);
    Show(gameplayPanel);
    const eng::Color from = gameplayPanel ? gameplayPanel->color : eng::Color::Black();
    const eng::Color to{from.r, from.g, from.b, 1.0f};
    float t = 0.0f;
    while (t < kFadingTime) {
        t += engine().time().deltaTime();
        if (gameplayPanel) {
            gameplayPanel->color = eng::Lerp(from, to, eng::Clamp01(t / kFadingTime));
        }
        co_await eng::WaitNextFrame();
    }
    // The level is done: the same scene comes again with the next level.
    ReloadActiveScene(0.0f);
}

eng::Routine UIManager::DisableAndEnableGameOverUI() {
    Hide(gameOverUI);
    co_await eng::WaitForSeconds(kRewardMenuHideTime);
    Show(gameOverUI);
}
