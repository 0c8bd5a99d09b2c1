#pragma once

// A small headless play scene for the match flow: the app-wide managers, the UI manager, the
// skin selector, the player relay and the game manager with a handful of waiting knives, on an
// engine with a fixed 1/60 s step, the engine's input service and a preference store in a
// temporary folder. A "launch" is one engine with its store; Relaunch() starts the app again on
// the same saved files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "src/ads/VeltraAds.h"
#include "src/audio/SoundManager.h"
#include "src/game/GameManager.h"
#include "src/game/PlayerController.h"
#include "src/playfield/BodyTuning.h"
#include "src/playfield/CoinController.h"
#include "src/playfield/MyScript.h"
#include "src/playfield/ObstacleController.h"
#include "src/playfield/StaticKnifeController.h"
#include "src/playfield/TargetController.h"
#include "src/progress/CharacterManager.h"
#include "src/progress/CoinManager.h"
#include "src/progress/StateManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/TempFolder.h"

namespace gametest {

// Each launch keeps its saved files in a folder of its own.
class TempFolder : public ::testsupport::TempFolder {
public:
    TempFolder() : ::testsupport::TempFolder("rimblade-match") {}
};

inline NormalStateConfig NormalRange(int minState, int maxState, int knives) {
    NormalStateConfig c;
    c.MinState = minState;
    c.MaxState = maxState;
    c.MinKnifeNumber = knives;
    c.MaxKnifeNumber = knives;
    c.MinTargetRotatingSpeed = 90;
    c.MaxTargetRotatingSpeed = 90;
    c.LerpTypes = {LerpType::Liner, LerpType::EaseInOutQuad};
    return c;
}

inline BossStateConfig Boss(int finishedState, int knives, std::string name) {
    BossStateConfig b;
    b.BossSprite.name = "boss";
    b.BossName = std::move(name);
    b.FinishedState = finishedState;
    b.KnifeNumber = knives;
    b.MinRotatingSpeed = 150;
    b.MaxRotatingSpeed = 150;
    b.LerpTypes = {LerpType::EaseInOutQuart};
    return b;
}

inline std::shared_ptr<const eng::AudioClip> TestClip(std::string name) {
    return std::make_shared<eng::AudioClip>(std::move(name), eng::WavFormat{}, 44100);
}

// What every "Gameplay" scene of the fixture holds; tests change it before the scene loads.
struct SceneContent {
    bool withGameManager = true;
    bool managersBeforeGameManager = true;  // scene order of the objects
    std::vector<NormalStateConfig> normal{NormalRange(1, 1000000, 3)};
    std::vector<BossStateConfig> bosses{Boss(5, 8, "Ember"), Boss(10, 9, "Frost")};
    std::vector<int> savedStates;
    int testingNormalState = 0;
    int testingBossState = 0;
    int knives = 12;  // waiting knives handed to the game manager
    // A target and the templates of the playfield instead: the builder makes the knives.
    bool playfield = false;
    bool rewardedVideoReady = false;  // an ad network could revive a failed run
    int initialCoins = 0;
    bool backgroundMusic = true;
};

class MatchTest : public ::testing::Test {
protected:
    MatchTest() { Launch(); }
    ~MatchTest() override { Shutdown(); }

    // The app stops and starts again on the same saved files; static members start afresh, as
    // the engine that set them has ended.
    void Relaunch() {
        Shutdown();
        Launch();
    }

    // Loads "Gameplay" and runs its first frame.
    void LoadGameplay() {
        ASSERT_TRUE(engine->LoadScene("Gameplay"));
        engine->Frame();
    }
    // The level is won: what the last knife and the fade would do, then the next scene.
    void FinishLevelAndReload() {
        game()->FinishState();
        LoadGameplay();
    }
    void GameOverAndReload() {
        game()->GameOver();
        LoadGameplay();
    }
    void RunSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        engine->RunFrames(frames);
    }
    // A tap in the middle of the screen, seen in the next frame.
    void TapAndFrame() {
        input->QueueTap(eng::Vec2(540.0f, 960.0f));
        engine->Frame();
    }
    void PressKeyAndFrame(std::string_view key) {
        input->QueueKeyDown(key);
        engine->Frame();
        input->QueueKeyUp(key);
    }

    GameManager* game() const { return GameManager::Instance(); }
    Tessaro::StateManager* progress() const { return Tessaro::StateManager::Instance(); }
    Tessaro::CoinManager* wallet() const { return Tessaro::CoinManager::Instance(); }
    Tessaro::SoundManager* sound() const { return Tessaro::SoundManager::Instance(); }
    UIManager* ui() const { return UIManager::Instance(); }
    DynamicKnifeController& Knife(int index) const {
        return *game()->listDynamicKnifeControl.at(static_cast<std::size_t>(index));
    }
    int Pref(std::string_view key, int fallback = -1) const { return prefs->GetInt(key, fallback); }
    int CountRequests(Tessaro::SoundManager::Request::Kind kind,
                      const Tessaro::SoundManager::Sound* which = nullptr) const {
        int n = 0;
        for (const auto& r : sound()->requests()) {
            n += (r.kind == kind && (which == nullptr || r.sound == which)) ? 1 : 0;
        }
        return n;
    }

    SceneContent content;
    std::vector<GameState> states;  // every GameStateChanged, in order
    TempFolder folder;
    std::unique_ptr<eng::Preferences> prefs;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::Input> input;
    std::unique_ptr<eng::PhysicsWorld> physics;
    eng::Camera camera;  // 10 units tall, centred on the origin

    // The playfield of the scene (content.playfield).
    static constexpr eng::Vec2 kTargetCentre{0.0f, 2.0f};
    static constexpr float kTargetRadius = 1.5f;
    static constexpr eng::Vec2 kKnifeSize{0.375f, 1.333f};
    TargetController* target() const {
        return engine->scene().FindObjectOfType<TargetController>();
    }
    eng::GameObject* KnifeCountUI() const { return engine->scene().Find("KnifeCountUI"); }
    // The objects on the target that carry component T, in child order.
    template <class T>
    std::vector<T*> OnTarget() const {
        std::vector<T*> found;
        for (eng::Transform* child : target()->transform().children()) {
            if (T* c = child->gameObject().GetComponent<T>()) {
                found.push_back(c);
            }
        }
        return found;
    }

private:
    void Launch() {
        prefs = std::make_unique<eng::Preferences>(folder.Path(), [](std::string_view) {});
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::FixedStepClock>());
        engine->Services().Register(prefs.get());
        input = std::make_unique<eng::Input>(*engine);
        engine->RegisterScene("Gameplay", [this](eng::Scene& scene) { BuildGameplay(scene); });
        engine->Services().Register(&camera);
        physics = std::make_unique<eng::PhysicsWorld>(*engine);
        GameManager::GameStateChanged.Subscribe(*engine,
                                                [this](GameState s) { states.push_back(s); });
    }
    void Shutdown() {
        input.reset();
        physics.reset();
        engine.reset();
        prefs.reset();
    }

    void BuildGameplay(eng::Scene& scene) {
        if (content.withGameManager && !content.managersBeforeGameManager) {
            BuildGameManager(scene);
        }
        scene.CreateObject("StateManager").AddComponent<Tessaro::StateManager>();
        scene.CreateObject("CoinManager").AddComponent<Tessaro::CoinManager>().initialCoins =
            content.initialCoins;
        auto& shop = scene.CreateObject("CharacterManager").AddComponent<CharacterManager>();
        if (content.playfield) {
            BuildShop(scene, shop);
        }
        auto& soundManager =
            scene.CreateObject("SoundManager").AddComponent<Tessaro::SoundManager>();
        if (content.backgroundMusic) {
            soundManager.background.clip = TestClip("music");
        }
        soundManager.throwKnife.clip = TestClip("throw");
        scene.CreateObject("UIManager").AddComponent<UIManager>();
        auto& skins = scene.CreateObject("TargetSkins").AddComponent<MyScript>();
        skins.staticSyringe = {Named("knife_classic_static"), Named("knife_chef_static")};
        for (int k = 0; k < 10; ++k) {
            skins.hitParticalColor.emplace_back(static_cast<float>(k) / 10.0f, 0.0f, 0.0f, 1.0f);
        }
        scene.CreateObject("Player").AddComponent<PlayerController>();
        if (content.withGameManager && content.managersBeforeGameManager) {
            BuildGameManager(scene);
        }
    }

    static void Weigh(eng::Rigidbody2D& body, playfield::tuning::BodyTuning tuning,
                      eng::RigidbodyType2D type) {
        body.SetBodyType(type);
        body.SetMass(tuning.mass);
        body.SetGravityScale(tuning.gravityScale);
    }

    static eng::Sprite Named(std::string name) {
        eng::Sprite sprite;
        sprite.name = std::move(name);
        return sprite;
    }

    static constexpr eng::Color kAuthoredEffectColour{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr float kEffectLifetime = 0.5f;
    static eng::GameObject& Effect(eng::Scene& scene, std::string name) {
        eng::GameObject& effect = scene.CreateTemplate(std::move(name));
        auto& particles = effect.AddComponent<eng::ParticleSystem>();
        particles.startLifetimeMultiplier = kEffectLifetime;
        particles.startColor = kAuthoredEffectColour;
        particles.playOnAwake = false;
        return effect;
    }

    // The knife shop's cells: the first child's image shows the skin's knife.
    static void BuildShop(eng::Scene& scene, CharacterManager& shop) {
        for (const char* skin : {"knife_classic", "knife_chef"}) {
            eng::GameObject& cell = scene.CreateTemplate(std::string("Cell_") + skin);
            scene.CreateObject("Knife", &cell).AddComponent<eng::Image>().sprite = Named(skin);
            shop.characters.emplace_back(&cell);
        }
    }

    // The target and the templates, sized like the game's art.
    void BuildPlayfield(eng::Scene& scene, GameManager& gm) {
        eng::GameObject& t = scene.CreateObject("Target");
        t.transform().SetPosition(kTargetCentre);
        t.AddComponent<eng::SpriteRenderer>().sprite = Named("target");
        t.AddComponent<eng::CircleCollider2D>().SetRadius(kTargetRadius);
        gm.targetControl = &t.AddComponent<TargetController>();

        eng::GameObject& knife = scene.CreateTemplate("Knife");
        knife.SetTag("Finish");
        knife.AddComponent<eng::SpriteRenderer>().sprite = Named("knife");
        knife.AddComponent<eng::BoxCollider2D>().SetSize(kKnifeSize);
        Weigh(knife.AddComponent<eng::Rigidbody2D>(), playfield::tuning::kKnife,
              eng::RigidbodyType2D::Kinematic);
        knife.AddComponent<DynamicKnifeController>();
        gm.dynamicKnifeTemplate = &knife;

        eng::GameObject& staticKnife = scene.CreateTemplate("StaticKnife");
        staticKnife.SetTag("Finish");
        Weigh(staticKnife.AddComponent<eng::Rigidbody2D>(), playfield::tuning::kKnife,
              eng::RigidbodyType2D::Static);
        auto& box = staticKnife.AddComponent<eng::BoxCollider2D>();
        box.SetSize(kKnifeSize);
        box.SetOffset({0.0f, kKnifeSize.y * 0.5f});
        staticKnife.AddComponent<StaticKnifeController>();
        scene.CreateObject("Blade", &staticKnife).AddComponent<eng::SpriteRenderer>();
        gm.staticKnifeTemplate = &staticKnife;

        eng::GameObject& obstacle = scene.CreateTemplate("Obstacle");
        obstacle.SetTag("Finish");
        Weigh(obstacle.AddComponent<eng::Rigidbody2D>(), playfield::tuning::kObstacle,
              eng::RigidbodyType2D::Static);
        obstacle.AddComponent<eng::EdgeCollider2D>().SetPoints({{-0.29f, 0.0f}, {0.29f, 0.0f}});
        obstacle.AddComponent<eng::SpriteRenderer>();
        obstacle.AddComponent<ObstacleController>();
        gm.obstacleTemplate = &obstacle;

        eng::GameObject& coin = scene.CreateTemplate("Coin");
        Weigh(coin.AddComponent<eng::Rigidbody2D>(), playfield::tuning::kCoin,
              eng::RigidbodyType2D::Kinematic);
        auto& coinBox = coin.AddComponent<eng::BoxCollider2D>();
        coinBox.SetSize({0.5f, 0.5f});
        coinBox.SetTrigger(true);
        coin.AddComponent<eng::SpriteRenderer>().sprite = Named("coin_0");
        coin.AddComponent<CoinController>();
        gm.coinTemplate = &coin;

        eng::GameObject& icon = scene.CreateTemplate("KnifeIcon");
        icon.AddComponent<eng::Image>();
        gm.knifeImgTemplate = &icon;
        gm.knifeCountUI = &scene.CreateObject("KnifeCountUI");
        if (UIManager* ui = UIManager::Instance()) {
            ui->knifeCountUI = gm.knifeCountUI;
        }
        gm.hitTargetParticleTemplate = &Effect(scene, "HitEffect");
        gm.coinExplodeParticleTemplate = &Effect(scene, "CoinBurst");
        gm.bossExplodeParticleTemplate = &Effect(scene, "BossExplosion");
        if (content.rewardedVideoReady) {
            scene.CreateObject("VeltraAds").AddComponent<VeltraAds>().isloadedRewardedVideoAd =
                true;
        }
    }

    void BuildGameManager(eng::Scene& scene) {
        auto& gm = scene.CreateObject("GameManager").AddComponent<GameManager>();
        if (content.playfield) {
            BuildPlayfield(scene, gm);
        }
        gm.testingNormalState = content.testingNormalState;
        gm.testingBossState = content.testingBossState;
        gm.knifeDisableColor = eng::Color(0.2f, 0.2f, 0.2f, 1.0f);
        gm.knifeEnableColor = eng::Color::White();
        gm.listSavedState = content.savedStates;
        gm.listBossStateConfig = content.bosses;
        gm.listNormalStateConfig = content.normal;
        gm.knifePosition = eng::Vec2(0.0f, -4.0f);
        for (int i = 0; i < (content.playfield ? 0 : content.knives); ++i) {
            eng::GameObject& knife = scene.CreateObject("Knife" + std::to_string(i));
            gm.listDynamicKnifeControl.emplace_back(knife.AddComponent<DynamicKnifeController>());
            knife.SetActive(false);
        }
    }
};

}  // namespace gametest
