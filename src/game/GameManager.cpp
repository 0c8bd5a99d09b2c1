#include "src/game/GameManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/IRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureFile.h"
#include "engine/ui/Image.h"
#include "src/audio/SoundManager.h"
#include "src/game/LevelPlan.h"
#include "src/playfield/CoinController.h"
#include "src/playfield/MyScript.h"
#include "src/playfield/PlayfieldLevel.h"
#include "src/progress/CharacterManager.h"
#include "src/progress/CoinManager.h"
#include "src/progress/DailyRewardManager.h"
#include "src/progress/GamePrefs.h"
#include "src/progress/StateManager.h"
#include "src/share/ShareManager.h"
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

eng::Vec2 Norm(eng::Vec2 v) {
    const float length = v.Length();
    return length > 0.0f ? v / length : eng::Vec2{};
}

// The 16 rim directions in their placement order: the four sides, the four diagonals, then
// the eight between them.
std::vector<eng::Vec2> RimDirections() {
    const eng::Vec2 u{0.0f, 1.0f};
    const eng::Vec2 d{0.0f, -1.0f};
    const eng::Vec2 l{-1.0f, 0.0f};
    const eng::Vec2 r{1.0f, 0.0f};
    const eng::Vec2 ul = Norm(u + l);
    const eng::Vec2 ur = Norm(u + r);
    const eng::Vec2 dl = Norm(d + l);
    const eng::Vec2 dr = Norm(d + r);
    return {u,
            d,
            l,
            r,
            ul,
            ur,
            dl,
            dr,
            Norm(l + ul),
            Norm(u + ul),
            Norm(r + ur),
            Norm(u + ur),
            Norm(l + dl),
            Norm(d + dl),
            Norm(r + dr),
            Norm(d + dr)};
}

// The turn that makes an object's up axis point from the target's centre `c` through `p`.
float OutwardRotation(eng::Vec2 c, eng::Vec2 p) {
    const eng::Vec2 out = Norm(p - c);
    const float cosine = std::clamp(out.Dot(eng::Vec2{0.0f, 1.0f}), -1.0f, 1.0f);
    const float a = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
    return c.x < p.x ? 360.0f - a : a;
}

// `v` turned anticlockwise by `degrees`.
eng::Vec2 Turned(eng::Vec2 v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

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
    const CharacterManager* shop = CharacterManager::Instance();
    if (shop == nullptr || !dynamicKnifeTemplate) {
        return;
    }
    const int index = shop->SelectedIndex();
    if (index < 0 || index >= static_cast<int>(shop->characters.size())) {
        return;
    }
    const eng::GameObject* cell = shop->characters[static_cast<std::size_t>(index)].get();
    if (cell == nullptr || cell->transform().childCount() == 0) {
        return;
    }
    const auto* image = cell->transform().GetChild(0).gameObject().GetComponent<eng::Image>();
    auto* renderer = dynamicKnifeTemplate->GetComponent<eng::SpriteRenderer>();
    if (image != nullptr && renderer != nullptr) {
        renderer->sprite = image->sprite;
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
    if (!targetControl) {
        return;
    }
    const eng::CircleCollider2D* circle = targetControl->circleCollider.get();
    if (circle == nullptr) {
        circle = targetControl->GetComponent<eng::CircleCollider2D>();
    }
    const float radius = circle != nullptr ? circle->radius() : 0.0f;
    const eng::Vec2 centre = targetControl->transform().position().xy();
    for (const eng::Vec2 direction : RimDirections()) {
        listTargetPos.push_back(centre + direction * radius);
    }
    rimCentre_ = centre;
    rimTurn_ = targetControl->transform().rotation();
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
    for (const auto& [objectTemplate, count] : kinds) {
        for (int i = 0; i < count; ++i) {
            if (listTargetPos.empty() || !*objectTemplate || !targetControl) {
                break;  // the rim is full (content checks keep it from happening)
            }
            PlaceOnRim(**objectTemplate, objectTemplate == &staticKnifeTemplate);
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

// The rim points were taken with the target in its authored pose, but play can start while
// objects are still being placed, one a frame: each point is carried along with the target's
// turn and jolt since then, so every object lands on a point of its own on the target as it
// stands now, clear of the ones placed before.
void GameManager::PlaceOnRim(const eng::GameObject& objectTemplate, bool staticKnife) {
    eng::Random& random = engine().random();
    const int index = random.Range(0, static_cast<int>(listTargetPos.size()));
    const eng::Vec2 point = listTargetPos[static_cast<std::size_t>(index)];
    const eng::Transform& target = targetControl->transform();
    const eng::Vec2 c = target.position().xy();
    const eng::Vec2 p = c + Turned(point - rimCentre_, target.rotation() - rimTurn_);
    eng::GameObject& object =
        scene().Instantiate(objectTemplate, eng::Vec3(p, 0.0f), OutwardRotation(c, p));
    object.transform().SetParent(&targetControl->gameObject(), true);
    if (staticKnife) {
        WearShopSkin(object);
    }
    listTargetPos.erase(std::find(listTargetPos.begin(), listTargetPos.end(), point));
}

// A pre-placed knife's look, on its first child, is the one of the skin chosen in the shop.
void GameManager::WearShopSkin(eng::GameObject& staticKnife) {
    const MyScript* skins = MyScript::Instance();
    const CharacterManager* shop = CharacterManager::Instance();
    if (skins == nullptr || staticKnife.transform().childCount() == 0) {
        return;
    }
    const int skin = shop != nullptr ? shop->SelectedIndex() : 0;
    auto* blade =
        staticKnife.transform().GetChild(0).gameObject().GetComponent<eng::SpriteRenderer>();
    if (blade != nullptr && skin >= 0 && skin < static_cast<int>(skins->staticSyringe.size())) {
        blade->sprite = skins->staticSyringe[static_cast<std::size_t>(skin)];
    }
}

void GameManager::CreateCoinsForReward(int coinNumber, float delay) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->StartRoutine(ui->DisableAndEnableGameOverUI());
    }
    StartRoutine(CreatingCoins(coinNumber, delay));
}

// Each reward coin is paid the moment it appears; they rise one frame apart.
eng::Routine GameManager::CreatingCoins(int coinNumber, float delay) {
    co_await eng::WaitForSeconds(delay);
    const eng::Camera view = ViewCamera();
    const float leftX = view.ViewportToWorldPoint(eng::Vec2{0.4f, 0.0f}).x;
    const float rightX = view.ViewportToWorldPoint(eng::Vec2{0.9f, 0.0f}).x;
    const float y = view.ViewportToWorldPoint(eng::Vec2{0.0f, 0.0f}).y;
    for (int i = 0; i < coinNumber; ++i) {
        Reseed();
        const float x = engine().random().Range(leftX, rightX);
        if (coinTemplate) {
            eng::GameObject& coin = scene().Instantiate(*coinTemplate, eng::Vec3{x, y, 0.0f}, 0.0f);
            if (auto* control = coin.GetComponent<CoinController>()) {
                control->PlayRewardCoinsEffect();
            }
        }
        // Through the daily reward, which keeps the coins still to pay with the wallet.
        if (Tessaro::DailyRewardManager* daily = Tessaro::DailyRewardManager::Instance()) {
            daily->PayRewardCoins(1);
        } else if (Tessaro::CoinManager* wallet = Tessaro::CoinManager::Instance()) {
            wallet->AddCoins(1);
        }
        co_await eng::WaitNextFrame();
    }
}

// --- Effects ------------------------------------------------------------------------------

eng::ParticleSystem* GameManager::GetHitTargetParticle() {
    return GetPooledParticle(listHitTargetParticle, hitTargetParticleTemplate);
}

eng::ParticleSystem* GameManager::GetCoinExplodeParticle() {
    return GetPooledParticle(listcoinExplodeParticle, coinExplodeParticleTemplate);
}

// The first effect of the pool whose object is inactive, or a new copy of the template added
// to the pool (inactive until it is played).
eng::ParticleSystem* GameManager::GetPooledParticle(
    std::vector<eng::Ref<eng::ParticleSystem>>& pool,
    const eng::Ref<eng::GameObject>& effectTemplate) {
    for (const eng::Ref<eng::ParticleSystem>& effect : pool) {
        if (effect && !effect->gameObject().activeInHierarchy()) {
            return effect.get();
        }
    }
    if (!effectTemplate) {
        return nullptr;
    }
    eng::GameObject& copy = scene().Instantiate(*effectTemplate, eng::Vec3{}, 0.0f);
    auto* effect = copy.GetComponent<eng::ParticleSystem>();
    if (effect != nullptr) {
        pool.emplace_back(effect);
    }
    copy.SetActive(false);
    return effect;
}

// At the point, turned over so the burst sprays downwards, and played at once.
void GameManager::PlayPooled(eng::ParticleSystem& par, eng::Vec2 pos) {
    par.transform().SetPosition(eng::Vec3(pos, 0.0f));
    par.transform().SetEulerAngles({180.0f, 0.0f, 0.0f});
    par.gameObject().SetActive(true);
    StartRoutine(PlayParticle(&par));
}

void GameManager::PlayHitTargetParticle(eng::Vec2 pos) {
    if (eng::ParticleSystem* par = GetHitTargetParticle()) {
        PlayPooled(*par, pos);
        ApplyHitColour(*par);
    }
}

void GameManager::PlayCoinExplodeParticle(eng::Vec2 pos) {
    if (eng::ParticleSystem* par = GetCoinExplodeParticle()) {
        PlayPooled(*par, pos);
    }
}

// The hit takes the colour of the level's range; outside levels 1 to 200 it keeps its own.
void GameManager::ApplyHitColour(eng::ParticleSystem& par) {
    const MyScript* skins = MyScript::Instance();
    const std::optional<int> range = playfield::LevelRangeIndex(playfield::LookLevel(*this));
    if (skins == nullptr || !range || *range >= static_cast<int>(skins->hitParticalColor.size())) {
        return;
    }
    par.startColor = skins->hitParticalColor[static_cast<std::size_t>(*range)];
}

// Made fresh for every boss; it stays in the scene, inactive, once it has played.
void GameManager::PlayBossExplodeParticle(eng::Vec2 pos) {
    if (!bossExplodeParticleTemplate) {
        return;
    }
    eng::GameObject& copy =
        scene().Instantiate(*bossExplodeParticleTemplate, eng::Vec3(pos, 0.0f), 0.0f);
    if (auto* par = copy.GetComponent<eng::ParticleSystem>()) {
        par->transform().SetPosition(eng::Vec3(pos, 0.0f));
        StartRoutine(PlayParticle(par));
    }
}

// Plays the effect, and frees it (deactivates its object) once its longest particle life is
// over.
eng::Routine GameManager::PlayParticle(eng::Ref<eng::ParticleSystem> par) {
    par->Play();
    co_await eng::WaitForSeconds(par->startLifetimeMultiplier);
    if (par) {
        par->gameObject().SetActive(false);
    }
}

eng::Texture GameManager::LoadedScrenshot() {
    const Tessaro::ShareManager* share = Tessaro::ShareManager::Instance();
    auto* renderer = engine().Services().Get<eng::IRenderer>();
    if (share == nullptr || renderer == nullptr || share->ScreenshotPath().empty()) {
        return {};
    }
    std::string error;
    eng::Texture picture = eng::LoadTextureFile(*renderer, share->ScreenshotPath(), error);
    if (!picture.Valid()) {
        Log("No screenshot to show: " + error);
    }
    return picture;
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
