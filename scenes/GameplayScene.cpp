#include "scenes/GameplayScene.h"

#include <memory>
#include <utility>

#include "src/audio/SoundManager.h"
#include "src/game/GameManager.h"
#include "src/game/PlayerController.h"
#include "src/playfield/MyScript.h"
#include "src/playfield/TargetController.h"
#include "src/progress/CharacterManager.h"
#include "src/progress/CoinManager.h"
#include "src/progress/StateManager.h"
#include "src/ui/UIManager.h"

namespace scenes {

namespace {

void BuildAppManagers(eng::Scene& scene) {
    scene.CreateObject("StateManager").AddComponent<Tessaro::StateManager>();
    scene.CreateObject("CoinManager").AddComponent<Tessaro::CoinManager>();
    scene.CreateObject("CharacterManager").AddComponent<CharacterManager>();
    scene.CreateObject("SoundManager").AddComponent<Tessaro::SoundManager>();
}

void BuildGameManager(eng::Scene& scene, const GameplayConfig& config, TargetController& target,
                      eng::GameObject& knifeCountUI) {
    auto& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
    game.listSavedState = config.checkpoints;
    game.listBossStateConfig = config.bosses;
    game.listNormalStateConfig = config.normalLevels;
    game.targetControl = &target;
    game.knifeCountUI = &knifeCountUI;
}

}  // namespace

void GameplayScene::Register(eng::Engine& engine, GameplayConfig config) {
    auto shared = std::make_shared<const GameplayConfig>(std::move(config));
    engine.RegisterScene(kName, [shared](eng::Scene& scene) { Build(scene, *shared); });
}

void GameplayScene::Build(eng::Scene& scene, const GameplayConfig& config) {
    BuildAppManagers(scene);
    eng::GameObject& targetObject = scene.CreateObject("Target");
    auto& target = targetObject.AddComponent<TargetController>();
    scene.CreateObject("TargetSkins").AddComponent<MyScript>();
    scene.CreateObject("UIManager").AddComponent<UIManager>();
    eng::GameObject& knifeCountUI = scene.CreateObject("KnifeCountUI");
    scene.CreateObject("Player").AddComponent<PlayerController>();
    BuildGameManager(scene, config, target, knifeCountUI);
}

}  // namespace scenes
