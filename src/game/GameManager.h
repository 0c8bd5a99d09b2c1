#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticInstance.h"
#include "engine/core/StaticValue.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "src/game/EffectPools.h"
#include "src/game/LevelPlan.h"
#include "src/game/RimPlacement.h"
#include "src/game/types/BossStateConfig.h"
#include "src/game/types/GameState.h"
#include "src/game/types/NormalStateConfig.h"
#include "src/playfield/DynamicKnifeController.h"
#include "src/playfield/LerpType.h"
#include "src/playfield/TargetController.h"

namespace eng {
class Input;
}

// Runs one level of the play scene "Gameplay": owns the game state and announces each change,
// chooses the level from the saved progress and has it built, throws the current knife on a
// tap, brings the next one into place, finishes the level, ends or continues a run, keeps the
// level and boss checkpoints, and drives the background music. Every level is played in a
// freshly loaded scene; the static members outlive the reloads.
// This class is the face and the state flow; the concerns it hands on have files of their
// own: the rim points and placement (RimPlacement), the knife skins (KnifeSkin), the pooled
// effects (EffectPools), the reward coins (RewardCoins), the picture of the last failed run
// (ScreenshotPicture) and the background music (BackgroundMusic).
class GameManager : public eng::Cloneable<GameManager> {
public:
    static constexpr std::string_view StateSavedPoint_PPK = "STATE_SAVED_POINT";
    static constexpr std::string_view BossState_PPK = "BOSS_SAVED_STATE";

    // Raised with every new state, synchronously, inside the operation that changes it.
    static eng::Event<GameState> GameStateChanged;

    // The game manager of the loaded play scene, or nullptr.
    static GameManager* Instance() { return instance_.get(); }
    // True once the first level of the app has been finished or a run has ended: a reloaded
    // scene then goes straight into play instead of waiting on the title form.
    static bool IsRestart() { return isRestart_; }

    // Designer test hooks: play this normal level, or the boss of this level, at every start.
    int testingNormalState = 0;
    int testingBossState = 0;
    float knifeDelayTime = 0.05f;  // glide of a knife into the throw position, seconds
    float knifeUpSpeed = 100.0f;   // flight speed of a thrown knife, units per second
    eng::Color knifeDisableColor;  // icons of knives already thrown
    eng::Color knifeEnableColor;   // icons of knives still to throw
    float reviveWaitTime = 4.0f;   // the revive countdown, seconds
    // Levels that become the level checkpoint when finished.
    std::vector<int> listSavedState;
    // The boss levels, by ascending FinishedState.
    std::vector<BossStateConfig> listBossStateConfig;
    // Ranges of normal levels; the first range holding the level wins.
    std::vector<NormalStateConfig> listNormalStateConfig;
    eng::Ref<TargetController> targetControl;
    eng::Ref<eng::GameObject> knifeCountUI;  // parent of the knife-count icons
    eng::Ref<eng::GameObject> coinTemplate;
    eng::Ref<eng::GameObject> staticKnifeTemplate;
    eng::Ref<eng::GameObject> dynamicKnifeTemplate;
    eng::Ref<eng::GameObject> obstacleTemplate;
    eng::Ref<eng::GameObject> knifeImgTemplate;
    eng::Ref<eng::GameObject> hitTargetParticleTemplate;
    eng::Ref<eng::GameObject> coinExplodeParticleTemplate;
    eng::Ref<eng::GameObject> bossExplodeParticleTemplate;
    // One break explosion per range of 20 levels.
    std::vector<eng::Ref<eng::GameObject>> virusExplosion;

private:
    // Behind the read-only properties below; only the game manager writes them.
    float targetRotatingSpeed_ = 0.0f;
    std::vector<LerpType> listLerpType_;
    bool isRevived_ = false;
    bool isBossState_ = false;
    GameState gameState_ = GameState::GameOver;  // so the first frame announces Prepare

public:
    // The rim points still free for placement.
    std::vector<eng::Vec2> listTargetPos;
    // The level's knives in creation order; they are thrown from the end of the list.
    std::vector<eng::Ref<DynamicKnifeController>> listDynamicKnifeControl;
    // Pools of hit effects and coin bursts: an effect whose object is inactive is free.
    EffectPools::Pool listHitTargetParticle;
    EffectPools::Pool listcoinExplodeParticle;
    // The knife in, or gliding to, the throw position.
    eng::Ref<DynamicKnifeController> currentDynamicKnifeControl;
    eng::Vec2 knifePosition;  // the throw position
    int knifeCount = 0;       // knives of the level not yet thrown
    bool disableTouch = false;

    float TargetRotatingSpeed() const { return targetRotatingSpeed_; }
    const std::vector<LerpType>& ListLerpType() const { return listLerpType_; }
    // A revive has been used in this attempt at the level.
    bool IsRevived() const { return isRevived_; }
    bool IsBossState() const { return isBossState_; }
    GameState GetGameState() const { return gameState_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PrepareGame();
    void PlayingGame();
    void Revive();
    void GameOver();
    void FinishState();
    void SetContinueGame();
    void MoveKnifeToKnifePosition();
    // A thrown knife that met nothing comes back: the count is given back and, in play, the
    // same knife glides into the throw position again (touch follows after its glide).
    void GiveKnifeBack();
    bool IsOutOfKnifeCount() const { return knifeCount == 0; }
    // Loads the named scene in place of this one after `delay` seconds.
    void LoadScene(std::string sceneName, float delay);

    // Pays `coinNumber` coins as reward coins rising from the bottom of the screen, one a
    // frame after `delay` seconds; the menu screen steps aside meanwhile.
    void CreateCoinsForReward(int coinNumber, float delay);

    // The short effects of a level: hits and coin bursts come from pools, a boss explosion is
    // made fresh.
    void PlayHitTargetParticle(eng::Vec2 pos);
    void PlayCoinExplodeParticle(eng::Vec2 pos);
    void PlayBossExplodeParticle(eng::Vec2 pos);
    // The picture of the last failed run, from the share manager's screenshot file; an
    // invalid texture when there is none to read. The caller owns (and frees) it.
    eng::Texture LoadedScrenshot();

private:
    static eng::StaticInstance<GameManager> instance_;
    static eng::StaticValue<bool> isRestart_;
    static eng::StaticValue<bool> isPlayMusic;

    void SetGameState(GameState state);
    void HandleState();
    void BuildNormalState(int level);
    void BuildBossState(int finishedState);
    void AdvanceBossCheckpoint();
    void KeepBossCheckpoint();
    // The level this scene plays, before HandleState advances the progress to it.
    int LevelAboutToPlay();
    LevelPlan Plan() const;
    static int CurrentLevel();
    // The FinishedState of the first boss of the list after `finishedState`, or nullptr.
    const int* NextBossAfter(int finishedState) const;
    void ThrowKnife();

    // Level building.
    void ApplySelectedKnifeSkin();
    void ComputeKnifePosition();
    void ComputeTargetPositions();
    void CreateState(const NormalStateConfig& o);
    void CreateBossState(const BossStateConfig& o);
    void CreateKnives();
    void CreateKnifeCountImages();
    eng::Routine CreateObjects(int coinNumber, int staticKnifeNumber, int obstacleNumber);
    void PlaceOnRim(const eng::GameObject& objectTemplate, bool staticKnife);
    // The target and what is placed on it stay out of sight until play begins.
    void HideTargetWhilePreparing();
    eng::Routine CreatingCoins(int coinNumber, float delay);
    void Reseed();
    // The main camera of the scene (a default view when the scene has none).
    eng::Camera ViewCamera() const;

    // Effects.
    eng::ParticleSystem* GetHitTargetParticle();
    eng::ParticleSystem* GetCoinExplodeParticle();
    eng::Routine PlayParticle(eng::Ref<eng::ParticleSystem> par);

    void StartBackgroundMusic(float delay);
    void StopBackgroundMusic(float delay);

    eng::Routine EnableTouch(float delay);
    eng::Routine LoadingScene(std::string sceneName, float delay);
    eng::Routine PlayBackgroundMusic(float delay);
    eng::Routine PauseBackgroundMusic(float delay);

    // The target's pose when the rim points were taken; placement follows it from there.
    RimPlacement rim_;

    const eng::Input* input_ = nullptr;
    // Bumped by every throw; a pending EnableTouch that began under an older value no longer
    // gives touch back, so a knife in flight can never be thrown a second time.
    std::uint32_t touchGrant_ = 0;
};
