#pragma once

// A small headless play scene for the match flow: the app-wide managers, the UI manager, the
// player relay and the game manager with a handful of waiting knives, on an engine with a fixed
// 1/60 s step, the engine's input service and a preference store in a temporary folder. With
// a playfield the scene is the game's own play scene, built by its builder from the level
// content of the test and the look of the fixture's content folder (tests/game/content, the
// shipped files where it has none). A "launch" is one engine with its store; Relaunch()
// starts the app again on the same saved files.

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
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/ContentConfig.h"
#include "scenes/GameplayConfig.h"
#include "scenes/GameplayScene.h"
#include "scenes/PlayfieldBuilder.h"
#include "src/ads/VeltraAds.h"
#include "src/audio/SoundManager.h"
#include "src/game/GameManager.h"
#include "src/game/PlayerController.h"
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
    // The game's own play scene instead: its playfield, screens and shop cells, and the
    // knives the level builder makes.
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

    // The look of the play scene (content.playfield): the fixture's content folder, the
    // shipped files where it has none.
    static const scenes::ContentConfig& Look() {
        static const scenes::ContentConfig look = scenes::ContentConfig::Load(
            std::filesystem::path(RIMBLADE_SOURCE_DIR) / "tests" / "game" / "content",
            scenes::ContentConfig::ShippedFolder());
        return look;
    }
    static constexpr eng::Vec2 kTargetCentre = scenes::PlayfieldBuilder::kTargetCentre;
    inline static const float kTargetRadius = Look().skins.front().radius;
    inline static const eng::Vec2 kKnifeSize = Look().timings.knifeSize;
    TargetController* target() const {
        return engine->scene().FindObjectOfType<TargetController>();
    }
    eng::GameObject* KnifeCountUI() const { return game()->knifeCountUI.get(); }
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
        if (content.playfield) {
            BuildPlayScene(scene);
            return;
        }
        if (content.withGameManager && !content.managersBeforeGameManager) {
            BuildGameManager(scene);
        }
        scene.CreateObject("StateManager").AddComponent<Tessaro::StateManager>();
        scene.CreateObject("CoinManager").AddComponent<Tessaro::CoinManager>().initialCoins =
            content.initialCoins;
        scene.CreateObject("CharacterManager").AddComponent<CharacterManager>();
        auto& soundManager =
            scene.CreateObject("SoundManager").AddComponent<Tessaro::SoundManager>();
        if (content.backgroundMusic) {
            soundManager.background.clip = TestClip("music");
        }
        soundManager.throwKnife.clip = TestClip("throw");
        scene.CreateObject("UIManager").AddComponent<UIManager>();
        scene.CreateObject("TargetSkins").AddComponent<MyScript>();
        scene.CreateObject("Player").AddComponent<PlayerController>();
        if (content.withGameManager && content.managersBeforeGameManager) {
            BuildGameManager(scene);
        }
    }

    // The game's play scene with the test's levels; only the test hooks and the ad network's
    // readiness are set on top.
    void BuildPlayScene(eng::Scene& scene) {
        scenes::GameplayConfig config;
        config.content = Look();
        config.content.timings.initialCoins = content.initialCoins;
        config.normalLevels = content.normal;
        config.bosses = content.bosses;
        config.checkpoints = content.savedStates;
        scenes::GameplayScene::Build(scene, config);
        auto* gm = scene.Find("GameManager")->GetComponent<GameManager>();
        gm->testingNormalState = content.testingNormalState;
        gm->testingBossState = content.testingBossState;
        if (content.rewardedVideoReady) {
            // The ad networks sit on the ad manager's object.
            scene.Find("AdManager")->GetComponent<VeltraAds>()->isloadedRewardedVideoAd = true;
        }
        if (!content.backgroundMusic) {
            scene.Find("SoundManager")->GetComponent<Tessaro::SoundManager>()->background.clip =
                nullptr;
        }
    }

    void BuildGameManager(eng::Scene& scene) {
        auto& gm = scene.CreateObject("GameManager").AddComponent<GameManager>();
        gm.testingNormalState = content.testingNormalState;
        gm.testingBossState = content.testingBossState;
        gm.knifeDisableColor = eng::Color(0.2f, 0.2f, 0.2f, 1.0f);
        gm.knifeEnableColor = eng::Color::White();
        gm.listSavedState = content.savedStates;
        gm.listBossStateConfig = content.bosses;
        gm.listNormalStateConfig = content.normal;
        gm.knifePosition = eng::Vec2(0.0f, -4.0f);
        for (int i = 0; i < content.knives; ++i) {
            eng::GameObject& knife = scene.CreateObject("Knife" + std::to_string(i));
            gm.listDynamicKnifeControl.emplace_back(knife.AddComponent<DynamicKnifeController>());
            knife.SetActive(false);
        }
    }
};

}  // namespace gametest
