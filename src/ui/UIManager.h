#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticInstance.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/game/types/GameState.h"
#include "src/ui/Hud.h"

// Every screen of the play scene: the menu screen (title form and game-over form), the in-game
// HUD, the revive screen and the full-screen fade panel. Follows the game state, refreshes the
// coin count, the daily-reward countdown and the sound switches every frame, recolours the
// knife-count icons and carries the handler of every button. The newest UI manager wins.
// This class is the face, the state flow of the screens and the buttons; the in-game header
// and the per-frame widgets are in Hud, the title and game-over forms in MenuScreen, the
// panel's fades in PanelFade.
class UIManager : public eng::Cloneable<UIManager> {
public:
    static UIManager* Instance() { return instance_.get(); }

    // --- Screens and widgets (set by the scene) ---------------------------------------------
    eng::Ref<eng::GameObject> gameplayUI;
    eng::Ref<eng::GameObject> stateUI;
    eng::Ref<eng::Text> stateTxt;
    eng::Ref<eng::GameObject> coinUI;
    eng::Ref<eng::Text> coinsTxt;
    eng::Ref<eng::GameObject> bossFightUI;
    // Carries a tween whose animations with the id "show" restart when a boss level starts.
    eng::Ref<eng::GameObject> bossFightUI1;
    eng::Ref<eng::Text> bossNameTxt;
    // Parent of the knife-count icons, one child with an image per knife of the level.
    eng::Ref<eng::GameObject> knifeCountUI;
    eng::Ref<eng::Image> gameplayPanel;
    eng::Ref<eng::GameObject> reviveUI;
    eng::Ref<eng::Image> reviveCoverImg;
    eng::Ref<eng::GameObject> gameOverUI;
    eng::Ref<eng::Text> gameNameTxt;
    eng::Ref<eng::Text> highestStateTxt;
    // The game-over form's level of the run just ended, above the highest level, and the
    // wallet's coin count, rewritten every frame.
    eng::Ref<eng::Text> runStateTxt;
    eng::Ref<eng::GameObject> menuCoinUI;
    eng::Ref<eng::Text> menuCoinsTxt;
    eng::Ref<eng::RawImage> shareImage;
    eng::Ref<eng::GameObject> freeCoinsBtn;
    eng::Ref<eng::Button> dailyRewardBtn;
    eng::Ref<eng::Text> dailyRewardText;
    eng::Ref<eng::GameObject> playBtn;
    eng::Ref<eng::GameObject> restartBtn;
    eng::Ref<eng::GameObject> shareBtn;
    eng::Ref<eng::GameObject> soundOnBtn;
    eng::Ref<eng::GameObject> soundOffBtn;
    eng::Ref<eng::GameObject> musicOnBtn;
    eng::Ref<eng::GameObject> musicOffBtn;
    eng::Ref<eng::GameObject> cycleAdBtn;
    eng::Ref<eng::GameObject> colorAdBtn;
    // Only their names are used: the animator states the settings and services groups play.
    eng::AnimationClip servicesBtns_Show;
    eng::AnimationClip servicesBtns_Hide;
    eng::AnimationClip settingBtns_Hide;
    eng::AnimationClip settingBtns_Show;
    eng::Ref<eng::Animator> settingAnim;
    eng::Ref<eng::Animator> servicesAnim;
    // The menu screen's button row: roomy on the title form, tighter on the game-over form.
    eng::Ref<eng::HorizontalLayoutGroup> horizontalLayoutGroup;

    // The maker's other games behind the two cross-promotion buttons: the names written under
    // the buttons when the screens are built, and the store pages they open.
    std::string cycleAdName = "CYCLE RUSH";
    std::string cycleAdUrl = "https://play.google.com/store/apps/details?id=com.tessaro.cycle";
    std::string colorAdName = "COLOR DROP";
    std::string colorAdUrl = "https://play.google.com/store/apps/details?id=com.tessaro.color";

    static constexpr float kTitleRowSpacing = 40.0f;
    static constexpr float kGameOverRowSpacing = 20.0f;
    static constexpr float kMenuDelay = 0.5f;           // revive and game-over screens
    static constexpr float kFinishFadeDelay = 1.5f;     // after the last knife of a level
    static constexpr float kFadingTime = 1.0f;          // both fades of the panel
    static constexpr float kRewardMenuHideTime = 3.0f;  // menu hidden while coins are paid
    static constexpr float kRewardCoinsDelay = 0.5f;
    static constexpr float kCharacterSceneDelay = 0.5f;

    // True while the rewarded video being shown was asked for to continue a failed run.
    bool IsWatchAdToContinue() const { return isWatchAdToContinue_; }
    // The level the run that ended last was playing; 0 before any run has ended in this scene.
    int runLevel() const { return runLevel_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapRefs(const eng::CloneMap& map) override;

    // --- Calls of the match flow ------------------------------------------------------------
    // Recolours the knife-count icons: the last `knifeCount` are knives still to throw.
    void UpdateKnifesImg(int knifeCount, eng::Color disableColor, eng::Color enableColor);
    void SetBossName(std::string name);
    // Hides the menu screen for three seconds (while reward coins fly).
    void DisableGameOverUI();

    // --- Button handlers --------------------------------------------------------------------
    void PlayButtonSound();
    void PlayBtn();
    void RestartBtn(float delay);
    void NativeShareBtn();
    void CharacterBtn();
    void SettingBtn();
    void BackBtn();
    void ToggleSound();
    void ToggleMusic();
    void RateAppBtn();
    void FacebookShareBtn();
    void TwitterShareBtn();
    void DailyRewardBtn();
    // The claimed amount for a raw draw: rounded down to a multiple of five.
    static int RoundedReward(int draw);
    void FreeCoinsBtn();
    void ReviveBtn();
    void SkipBtn();
    void CycleAd();
    void ColorAd();

    // --- Timed routines (started on this UI manager) ----------------------------------------
    eng::Routine ShowGameOverUI(float delay);
    eng::Routine ShowReviveUI(float delay);
    eng::Routine ReviveCountDown();
    eng::Routine FadingOutGameplayPanel();
    eng::Routine FadingInGameplayPanel(float delay);
    eng::Routine DisableAndEnableGameOverUI();

    // What the HUD read last (see Hud::Refresh).
    HudReadings hudReadings;

    // What the match flow asked for last, for its own tests.
    int lastKnifeCount() const { return lastKnifeCount_; }
    eng::Color lastDisableColor() const { return lastDisableColor_; }
    eng::Color lastEnableColor() const { return lastEnableColor_; }
    const std::string& bossName() const { return bossName_; }

private:
    static eng::StaticInstance<UIManager> instance_;

    void OnGameStateChanged(GameState state);
    void ShowPlaying();
    void ShowGameplayScreen();
    void LayOutTitleForm();
    void ShowGameOverForm();
    void PayReward(int amount);
    void OpenUrl(const std::string& url);
    void ReloadActiveScene(float delay);

    bool isWatchAdToContinue_ = false;
    int runLevel_ = 0;

    int lastKnifeCount_ = 0;
    eng::Color lastDisableColor_;
    eng::Color lastEnableColor_;
    std::string bossName_;
};
