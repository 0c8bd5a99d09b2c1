#include "src/game/GameManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "src/audio/SoundManager.h"
#include "src/game/BackgroundMusic.h"
#include "src/game/EffectPools.h"
#include "src/game/KnifeSkin.h"
#include "src/game/LevelPlan.h"
#include "src/game/RewardCoins.h"
#include "src/game/ScreenshotPicture.h"
#include "src/playfield/MyScript.h"
#include "src/progress/GamePrefs.h"
#include "src/progress/StateManager.h"
#include "src/ui/UIManager.h"

using Tessaro::SoundManager;
using Tessaro::StateManager;

eng::Event<GameState> GameManager::GameStateChanged;
eng::StaticInstance<GameManager> GameManager::instance_;
eng::StaticValue<bool> GameManager::isRestart_{false};
eng::StaticValue<bool> GameManager::isPlayMusic{false};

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
    KeepBossCheckpoint();
    // The target wears the skin of the level about to be played before the rim is measured.
    if (MyScript* skins = MyScript::Instance()) {
        skins->UpdateSpritesFor(LevelAboutToPlay());
    }
    ComputeTargetPositions();
    HandleState();
    disableTouch = true;
    StartRoutine(EnableTouch(1.0f));
}

LevelPlan GameManager::Plan() const {
    return LevelPlan(listNormalStateConfig, listBossStateConfig);
}

int GameManager::CurrentLevel() {
    const StateManager* progress = StateManager::Instance();
    return progress != nullptr ? progress->CurrentState() : 0;
}

// A stored boss that names no boss of the content (first launch, an odd value, a content
// update that moved it, or the mark after the last boss) is replaced here, so the run meets
// bosses again and never waits for one that is not there.
void GameManager::KeepBossCheckpoint() {
    eng::Preferences& prefs = Tessaro::GamePrefs(*this);
    const int stored = prefs.GetInt(BossState_PPK, 0);
    const int kept =
        Plan().BossCheckpoint(stored, CurrentLevel(), prefs.GetInt(StateSavedPoint_PPK, 1));
    if (kept != stored) {
        prefs.SetInt(BossState_PPK, kept);
    }
}

int GameManager::LevelAboutToPlay() {
    if (testingNormalState > 0) {
        return testingNormalState;
    }
    if (testingBossState > 0) {
        return testingBossState;
    }
    eng::Preferences& prefs = Tessaro::GamePrefs(*this);
    return Plan()
        .Next(CurrentLevel(), prefs.GetInt(StateSavedPoint_PPK, 1), prefs.GetInt(BossState_PPK, 0))
        .number;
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
    const LevelPlan::Level next =
        Plan().Next(cur, prefs.GetInt(StateSavedPoint_PPK, 1), prefs.GetInt(BossState_PPK, 0));
    if (next.boss) {
        // The boss comes right after its normal level and keeps that level's number.
        BuildBossState(cur);
        return;
    }
    // The first level of a run resumes at the level checkpoint, later ones follow each other.
    progress->AddState(next.number - cur);
    BuildNormalState(progress->CurrentState());
}

void GameManager::BuildNormalState(int level) {
    if (const NormalStateConfig* range = Plan().RangeFor(level)) {
        CreateState(*range);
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
        isPlayMusic.Set(*this, true);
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
    isRestart_.Set(*this, true);
    isPlayMusic.Set(*this, false);
    // The next scene resumes the run at the level checkpoint.
    if (StateManager* progress = StateManager::Instance()) {
        progress->ResetState();
    }
}

void GameManager::FinishState() {
    SetGameState(GameState::FinishState);
    isRestart_.Set(*this, true);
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

// The boss checkpoint holds the FinishedState of the next boss to meet. Once the last boss
// of the list is beaten it holds that boss's mark instead (the negative of its FinishedState):
// no level number equals it, so the run goes on through normal levels rather than meeting that
// boss again and again, and it still tells which boss was beaten last.
void GameManager::AdvanceBossCheckpoint() {
    eng::Preferences& prefs = Tessaro::GamePrefs(*this);
    const int stored = prefs.GetInt(BossState_PPK, 0);
    if (const int* next = NextBossAfter(stored < 0 ? LevelPlan::MarkedBoss(stored) : stored)) {
        prefs.SetInt(BossState_PPK, *next);
    } else if (stored > 0) {
        prefs.SetInt(BossState_PPK, LevelPlan::PassedMark(stored));
    }
}

const int* GameManager::NextBossAfter(int finishedState) const {
    for (const BossStateConfig& boss : listBossStateConfig) {
        if (boss.FinishedState > finishedState) {
            return &boss.FinishedState;
        }
    }
    return nullptr;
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

void GameManager::GiveKnifeBack() {
    // Outside play (a revive asked for meanwhile) the count waits: continuing the run gives
    // the knife back then.
    if (gameState_ != GameState::Playing) {
        return;
    }
    ++knifeCount;
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdateKnifesImg(knifeCount, knifeDisableColor, knifeEnableColor);
    }
    MoveKnifeToKnifePosition();
}

eng::Routine GameManager::EnableTouch(float delay) {
    const std::uint32_t grant = touchGrant_;
    co_await eng::WaitForSeconds(delay);
    if (grant == touchGrant_) {
        disableTouch = false;
    }
}

// --- Level building -----------------------------------------------------------------------

namespace {

// Where the knives wait, a tenth of the view below its bottom edge, and the throw position's
// distance above that edge beyond half a knife.
constexpr eng::Vec2 kSpawnViewport{0.5f, -0.1f};
constexpr float kThrowAboveBottom = 0.5f;
constexpr float kKnifeIconTilt = 20.0f;  // degrees, anticlockwise

// A count drawn only when the level's chance for that kind of object comes up.
int DrawCount(eng::Random& random, float chance, int minCount, int maxCount) {
    return random.Value() <= chance ? random.Range(minCount, maxCount) : 0;
}

}  // namespace

eng::Camera GameManager::ViewCamera() const {
    const auto* camera = engine().Services().Get<eng::Camera>();
    return camera != nullptr ? *camera : eng::Camera{};
}

void GameManager::Reseed() {
    engine().random().InitState(static_cast<std::int32_t>(engine().time().tickCount()));
}

void GameManager::ApplySelectedKnifeSkin() {
    if (dynamicKnifeTemplate) {
        KnifeSkin::DressThrownKnife(*dynamicKnifeTemplate);
    }
}

// Half a knife plus a little above the middle of the bottom edge of the view.
void GameManager::ComputeKnifePosition() {
    const eng::Vec2 bottom = ViewCamera().ViewportToWorldPoint(eng::Vec2{0.5f, 0.0f});
    const auto* box =
        dynamicKnifeTemplate ? dynamicKnifeTemplate->GetComponent<eng::BoxCollider2D>() : nullptr;
    const float height = box != nullptr ? box->size().y : 0.0f;
    knifePosition = bottom + eng::Vec2{0.0f, height * 0.5f + kThrowAboveBottom};
}

// The points on the rim of the target's circle where objects can be placed, taken while the
// target stands in its authored pose.
void GameManager::ComputeTargetPositions() {
    listTargetPos.clear();
    if (targetControl) {
        rim_.Measure(*targetControl, listTargetPos);
    }
}

void GameManager::CreateState(const NormalStateConfig& o) {
    eng::Random& random = engine().random();
    knifeCount = random.Range(o.MinKnifeNumber, o.MaxKnifeNumber);
    CreateKnifeCountImages();
    listLerpType_ = o.LerpTypes;
    targetRotatingSpeed_ =
        static_cast<float>(random.Range(o.MinTargetRotatingSpeed, o.MaxTargetRotatingSpeed));
    CreateKnives();
    Reseed();
    // Each count is drawn only when its chance came up, in this order.
    const int coins = DrawCount(random, o.CoinFrequency, o.minCoinNumber, o.maxCoinNumber);
    const int knives =
        DrawCount(random, o.StaticKnifeFrequency, o.minStaticKnifeNumber, o.maxStaticKnifeNumber);
    const int obstacles =
        DrawCount(random, o.ObstacleFrequency, o.minObstacleNumber, o.maxObstacleNumber);
    StartRoutine(CreateObjects(coins, knives, obstacles));
}

void GameManager::CreateBossState(const BossStateConfig& o) {
    isBossState_ = true;
    Log("BOSS");
    if (targetControl && targetControl->spRender) {
        targetControl->spRender->sprite = o.BossSprite;
    }
    knifeCount = o.KnifeNumber;
    CreateKnifeCountImages();
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetBossName(o.BossName);
    }
    targetRotatingSpeed_ =
        static_cast<float>(engine().random().Range(o.MinRotatingSpeed, o.MaxRotatingSpeed));
    listLerpType_ = o.LerpTypes;
    CreateKnives();
    StartRoutine(CreateObjects(o.CoinNumber, o.StaticKnifeNumber, o.ObstacleNumber));
}

// Every knife of the level waits inactive below the view: a throw only moves existing ones.
void GameManager::CreateKnives() {
    if (!dynamicKnifeTemplate) {
        return;
    }
    const eng::Vec2 spawn = ViewCamera().ViewportToWorldPoint(kSpawnViewport);
    for (int i = 0; i < knifeCount; ++i) {
        eng::GameObject& knife = scene().Instantiate(*dynamicKnifeTemplate, eng::Vec3{}, 0.0f);
        knife.transform().SetPosition(eng::Vec3(spawn, 0.0f));
        if (auto* control = knife.GetComponent<DynamicKnifeController>()) {
            listDynamicKnifeControl.emplace_back(control);
        }
        knife.SetActive(false);
    }
}

void GameManager::CreateKnifeCountImages() {
    if (knifeImgTemplate && knifeCountUI) {
        for (int i = 0; i < knifeCount; ++i) {
            eng::GameObject& icon =
                scene().Instantiate(*knifeImgTemplate, eng::Vec3{}, kKnifeIconTilt);
            icon.transform().SetParent(knifeCountUI.get(), true);
        }
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdateKnifesImg(knifeCount, knifeDisableColor, knifeEnableColor);
    }
}

// One object a frame on the rim: coins, then pre-placed knives, then obstacles. The target
// and its load stay hidden until play begins.
eng::Routine GameManager::CreateObjects(int coinNumber, int staticKnifeNumber, int obstacleNumber) {
    const std::pair<const eng::Ref<eng::GameObject>*, int> kinds[] = {
        {&coinTemplate, coinNumber},
        {&staticKnifeTemplate, staticKnifeNumber},
        {&obstacleTemplate, obstacleNumber},
    };
    // Not a frame of the building shows: on a launch the title form is over the play field.
    HideTargetWhilePreparing();
    for (const auto& [objectTemplate, count] : kinds) {
        for (int i = 0; i < count; ++i) {
            if (listTargetPos.empty() || !*objectTemplate || !targetControl) {
                break;  // the rim is full (content checks keep it from happening)
            }
            PlaceOnRim(**objectTemplate, objectTemplate == &staticKnifeTemplate);
            HideTargetWhilePreparing();
            co_await eng::WaitNextFrame();
        }
    }
    // Play may have been pressed while the objects were being placed: the level under way
    // keeps its target in view.
    if (gameState_ != GameState::Prepare) {
        co_return;
    }
    if (targetControl) {
        targetControl->SetRenderers(false);
    }
    if (isRestart_) {
        PlayingGame();
    }
}

void GameManager::HideTargetWhilePreparing() {
    if (gameState_ == GameState::Prepare && targetControl) {
        targetControl->SetRenderers(false);
    }
}

void GameManager::PlaceOnRim(const eng::GameObject& objectTemplate, bool staticKnife) {
    eng::GameObject& object =
        rim_.Place(scene(), engine().random(), objectTemplate, *targetControl, listTargetPos);
    if (staticKnife) {
        // A pre-placed knife wears the skin chosen in the shop.
        KnifeSkin::DressPlacedKnife(object);
    }
}

void GameManager::CreateCoinsForReward(int coinNumber, float delay) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->StartRoutine(ui->DisableAndEnableGameOverUI());
    }
    StartRoutine(CreatingCoins(coinNumber, delay));
}

eng::Routine GameManager::CreatingCoins(int coinNumber, float delay) {
    return RewardCoins::Rising(*this, coinTemplate, coinNumber, delay);
}

// --- Effects ------------------------------------------------------------------------------

eng::ParticleSystem* GameManager::GetHitTargetParticle() {
    return EffectPools::Take(scene(), listHitTargetParticle, hitTargetParticleTemplate);
}

eng::ParticleSystem* GameManager::GetCoinExplodeParticle() {
    return EffectPools::Take(scene(), listcoinExplodeParticle, coinExplodeParticleTemplate);
}

void GameManager::PlayHitTargetParticle(eng::Vec2 pos) {
    if (eng::ParticleSystem* par = GetHitTargetParticle()) {
        EffectPools::Show(*par, pos);
        StartRoutine(PlayParticle(par));
        EffectPools::ApplyHitColour(*this, *par);
    }
}

void GameManager::PlayCoinExplodeParticle(eng::Vec2 pos) {
    if (eng::ParticleSystem* par = GetCoinExplodeParticle()) {
        EffectPools::Show(*par, pos);
        StartRoutine(PlayParticle(par));
    }
}

// Made fresh for every boss; it stays in the scene, inactive, once it has played.
void GameManager::PlayBossExplodeParticle(eng::Vec2 pos) {
    if (!bossExplodeParticleTemplate) {
        return;
    }
    if (eng::ParticleSystem* par =
            EffectPools::MakeFresh(scene(), *bossExplodeParticleTemplate, pos)) {
        StartRoutine(PlayParticle(par));
    }
}

eng::Routine GameManager::PlayParticle(eng::Ref<eng::ParticleSystem> par) {
    return EffectPools::PlayOnce(std::move(par));
}

eng::Texture GameManager::LoadedScrenshot() {
    return ScreenshotPicture::Load(*this);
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
    BackgroundMusic::Play();
}

eng::Routine GameManager::PauseBackgroundMusic(float delay) {
    co_await eng::WaitForSeconds(delay);
    BackgroundMusic::Stop();
}
