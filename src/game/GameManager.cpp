#include "src/game/GameManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "src/audio/SoundManager.h"
#include "src/playfield/MyScript.h"
#include "src/progress/GamePrefs.h"
#include "src/progress/StateManager.h"
#include "src/ui/UIManager.h"

using Tessaro::SoundManager;
using Tessaro::StateManager;

eng::Event<GameState> GameManager::GameStateChanged;
eng::Ref<GameManager> GameManager::instance_;
bool GameManager::isRestart_ = false;
bool GameManager::isPlayMusic = false;

namespace {

void PlayEffect(SoundManager::Sound SoundManager::*which) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySound(sound->*which, true, 1.0f);
    }
}

}  // namespace

// --- Creation and the frame ---------------------------------------------------------------

void GameManager::Awake() {
    // The newest game manager wins: an older one still around goes at once.
    if (instance_ && instance_.get() != this) {
        DestroyImmediate(instance_->gameObject());
    }
    instance_ = this;
}

void GameManager::Start() {
    engine().time().SetTargetFrameRate(60);
    input_ = engine().Services().Get<eng::Input>();
    PrepareGame();
}

void GameManager::OnDestroy() {
    if (instance_.get() == this) {
        instance_ = nullptr;
    }
}

void GameManager::Update() {
    if (gameState_ != GameState::Playing) {
        return;
    }
    if (input_ == nullptr || !input_->GetPointerDown()) {
        return;
    }
    // A tap while touch is off is dropped, never remembered for later.
    if (!disableTouch) {
        ThrowKnife();
    }
}

void GameManager::SetGameState(GameState state) {
    if (gameState_ == state) {
        return;
    }
    gameState_ = state;
    GameStateChanged.Raise(state);
    // A handler may have moved the state on; the operation's own state is the one that holds.
    gameState_ = state;
}

// --- The states ---------------------------------------------------------------------------

void GameManager::PrepareGame() {
    SetGameState(GameState::Prepare);
    ApplySelectedKnifeSkin();
    isRevived_ = false;
    isBossState_ = false;
    ComputeKnifePosition();
    // The target's skin for the level the progress holds now, before it advances.
    if (MyScript* skins = MyScript::Instance()) {
        skins->UpdateSprites();
    }
    ComputeTargetPositions();
    eng::Preferences& prefs = Tessaro::GamePrefs(*this);
    if (prefs.GetInt(BossState_PPK, 0) == 0 && !listBossStateConfig.empty()) {
        prefs.SetInt(BossState_PPK, listBossStateConfig.front().FinishedState);
    }
    HandleState();
    disableTouch = true;
    StartRoutine(EnableTouch(1.0f));
}

void GameManager::HandleState() {
    StateManager* progress = StateManager::Instance();
    if (progress == nullptr) {
        return;
    }
    if (testingNormalState > 0) {
        progress->ResetState();
        progress->AddState(testingNormalState);
        BuildNormalState(progress->CurrentState());
        return;
    }
    if (testingBossState > 0) {
        BuildBossState(testingBossState);
        return;
    }
    const int cur = progress->CurrentState();
    eng::Preferences& prefs = Tessaro::GamePrefs(*this);
    if (cur == prefs.GetInt(BossState_PPK, 0)) {
        // The boss comes right after its normal level and keeps that level's number.
        BuildBossState(cur);
        return;
    }
    // The first level of a run resumes at the level checkpoint.
    progress->AddState(cur == 0 ? prefs.GetInt(StateSavedPoint_PPK, 1) : 1);
    BuildNormalState(progress->CurrentState());
}

void GameManager::BuildNormalState(int level) {
    for (const NormalStateConfig& range : listNormalStateConfig) {
        if (range.MinState <= level && level < range.MaxState) {
            CreateState(range);
            return;
        }
    }
}

void GameManager::BuildBossState(int finishedState) {
    for (const BossStateConfig& boss : listBossStateConfig) {
        if (boss.FinishedState == finishedState) {
            CreateBossState(boss);
            return;
        }
    }
}

void GameManager::PlayingGame() {
    SetGameState(GameState::Playing);
    // The music of a run starts once and plays on across the reloads between levels.
    if (!isPlayMusic) {
        isPlayMusic = true;
        StartBackgroundMusic(0.5f);
    }
    MoveKnifeToKnifePosition();
}

void GameManager::Revive() {
    SetGameState(GameState::Revive);
}

void GameManager::GameOver() {
    SetGameState(GameState::GameOver);
    StopBackgroundMusic(0.5f);
    isRestart_ = true;
    isPlayMusic = false;
    // The next scene resumes the run at the level checkpoint.
    if (StateManager* progress = StateManager::Instance()) {
        progress->ResetState();
    }
}

void GameManager::FinishState() {
    SetGameState(GameState::FinishState);
    isRestart_ = true;
    const StateManager* progress = StateManager::Instance();
    const int cur = progress != nullptr ? progress->CurrentState() : 0;
    if (testingNormalState == 0 &&
        std::find(listSavedState.begin(), listSavedState.end(), cur) != listSavedState.end()) {
        Tessaro::GamePrefs(*this).SetInt(StateSavedPoint_PPK, cur);
    }
    if (!isBossState_) {
        PlayEffect(&SoundManager::finishState);
        return;
    }
    PlayEffect(&SoundManager::bossExplode);
    if (testingBossState == 0) {
        AdvanceBossCheckpoint();
    }
}

void GameManager::AdvanceBossCheckpoint() {
    eng::Preferences& prefs = Tessaro::GamePrefs(*this);
    const int beaten = prefs.GetInt(BossState_PPK, 0);
    for (const BossStateConfig& boss : listBossStateConfig) {
        if (boss.FinishedState > beaten) {
            prefs.SetInt(BossState_PPK, boss.FinishedState);
            return;
        }
    }
    // After the last boss the checkpoint stays, and that boss is met again and again.
}

void GameManager::SetContinueGame() {
    isRevived_ = true;
    // The failed knife is given back and glides into place once more.
    ++knifeCount;
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdateKnifesImg(knifeCount, knifeDisableColor, knifeEnableColor);
    }
    PlayingGame();
    if (currentDynamicKnifeControl) {
        currentDynamicKnifeControl->hitOtherKnife = false;
    }
    disableTouch = false;
}

// --- Knives -------------------------------------------------------------------------------

void GameManager::ThrowKnife() {
    if (!currentDynamicKnifeControl) {
        return;  // no knife was ever brought into place (a level that built none)
    }
    PlayEffect(&SoundManager::throwKnife);
    disableTouch = true;
    // Touch stays off until the next knife is in place: whatever EnableTouch is still
    // waiting (the one of PrepareGame, or a glide's after a revive) is withdrawn.
    ++touchGrant_;
    --knifeCount;
    currentDynamicKnifeControl->MoveUp(knifeUpSpeed);
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdateKnifesImg(knifeCount, knifeDisableColor, knifeEnableColor);
    }
}

void GameManager::MoveKnifeToKnifePosition() {
    // Knives are used from the end of the list towards its start.
    const int index = knifeCount - 1;
    if (index < 0 || index >= static_cast<int>(listDynamicKnifeControl.size())) {
        return;  // no knife left to bring; the level was built without enough knives
    }
    const eng::Ref<DynamicKnifeController>& knife = listDynamicKnifeControl[index];
    if (!knife) {
        return;
    }
    currentDynamicKnifeControl = knife;
    knife->gameObject().SetActive(true);
    knife->MoveToPosition(knifePosition, knifeDelayTime);
    // Touch comes back just after the glide has ended.
    StartRoutine(EnableTouch(knifeDelayTime + 0.01f));
}

eng::Routine GameManager::EnableTouch(float delay) {
    const std::uint32_t grant = touchGrant_;
    co_await eng::WaitForSeconds(delay);
    if (grant == touchGrant_) {
        disableTouch = false;
    }
}

// --- Level building -----------------------------------------------------------------------

void GameManager::ApplySelectedKnifeSkin() {
    // The thrown knife wears the skin chosen in the shop (the sprite of the image on the first
    // child of CharacterManager::characters[SelectedIndex]); copied onto the knife template
    // once sprite renderers and UI images exist.
}

void GameManager::ComputeKnifePosition() {
    // Half a knife above the bottom edge of the view; computed with the level builder.
}

void GameManager::ComputeTargetPositions() {
    // The 16 rim points of the target; computed with the level builder.
}

void GameManager::CreateState(const NormalStateConfig& o) {
    eng::Random& random = engine().random();
    knifeCount = random.Range(o.MinKnifeNumber, o.MaxKnifeNumber);
    listLerpType_ = o.LerpTypes;
    targetRotatingSpeed_ =
        static_cast<float>(random.Range(o.MinTargetRotatingSpeed, o.MaxTargetRotatingSpeed));
    // The knives, their icons and the objects on the rim come with the level builder.
}

void GameManager::CreateBossState(const BossStateConfig& o) {
    isBossState_ = true;
    Log("BOSS");
    knifeCount = o.KnifeNumber;
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetBossName(o.BossName);
    }
    targetRotatingSpeed_ =
        static_cast<float>(engine().random().Range(o.MinRotatingSpeed, o.MaxRotatingSpeed));
    listLerpType_ = o.LerpTypes;
    // The boss picture, the knives, their icons and the objects on the rim come with the
    // level builder.
}

// --- Scenes and music ---------------------------------------------------------------------

void GameManager::LoadScene(std::string sceneName, float delay) {
    StartRoutine(LoadingScene(std::move(sceneName), delay));
}

eng::Routine GameManager::LoadingScene(std::string sceneName, float delay) {
    co_await eng::WaitForSeconds(delay);
    engine().LoadScene(sceneName);
}

void GameManager::StartBackgroundMusic(float delay) {
    StartRoutine(PlayBackgroundMusic(delay));
}

void GameManager::StopBackgroundMusic(float delay) {
    StartRoutine(PauseBackgroundMusic(delay));
}

eng::Routine GameManager::PlayBackgroundMusic(float delay) {
    co_await eng::WaitForSeconds(delay);
    SoundManager* sound = SoundManager::Instance();
    if (sound != nullptr && sound->background.clip) {
        sound->PlayMusic(sound->background, true);
    }
}

eng::Routine GameManager::PauseBackgroundMusic(float delay) {
    co_await eng::WaitForSeconds(delay);
    SoundManager* sound = SoundManager::Instance();
    if (sound != nullptr && sound->background.clip) {
        sound->StopMusic();
    }
}
