#include "scenes/GameplayScene.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "scenes/AdsConfig.h"
#include "scenes/CharacterScene.h"
#include "scenes/PlayfieldBuilder.h"
#include "scenes/ShopCells.h"
#include "src/ads/AdManager.h"
#include "src/ads/AdScreen.h"
#include "src/ads/AnalyticsInit.h"
#include "src/ads/FacebookAds.h"
#include "src/ads/GoogleAds.h"
#include "src/ads/VeltraAds.h"
#include "src/audio/SoundLoader.h"
#include "src/audio/SoundManager.h"
#include "src/game/GameManager.h"
#include "src/game/LevelPlan.h"
#include "src/game/PlayerController.h"
#include "src/playfield/MyScript.h"
#include "src/playfield/TargetController.h"
#include "src/progress/CharacterManager.h"
#include "src/progress/CoinManager.h"
#include "src/progress/DailyRewardManager.h"
#include "src/progress/StateManager.h"
#include "src/share/ShareManager.h"
#include "src/ui/CoinPop.h"
#include "src/ui/UIManager.h"
#include "src/ui/UiLayout.h"

namespace scenes {

namespace {

// What the scene holds across its loads: the content and the pictures.
struct SceneData {
    GameplayConfig config;
    std::unique_ptr<eng::SpriteAtlas> atlas;
};

// Every load brings the app-wide managers; the copies of a reload destroy themselves as they
// wake, so the first ones live on. The first sound manager gets its clips.
void BuildAppManagers(eng::Scene& scene, const ContentConfig& content, const ShareConfig& share,
                      const eng::SpriteAtlas* atlas) {
    scene.CreateObject("StateManager").AddComponent<Tessaro::StateManager>();
    scene.CreateObject("CoinManager").AddComponent<Tessaro::CoinManager>().initialCoins =
        content.timings.initialCoins;
    auto& shop = scene.CreateObject("CharacterManager").AddComponent<CharacterManager>();
    ShopCells::Fill(shop, scene, content, atlas);  // the thrown knife's skin comes from them
    // Objects wake once the scene is built; the copy a reload brings loads nothing.
    auto& sound = scene.CreateObject("SoundManager").AddComponent<Tessaro::SoundManager>();
    for (const std::string& problem : Tessaro::LoadSounds(sound, GameplayScene::SoundFolder())) {
        scene.engine().log().Log(problem);
    }
    share.ApplyTo(scene.CreateObject("ShareManager").AddComponent<Tessaro::ShareManager>());
    scene.CreateObject("DailyRewardManager").AddComponent<Tessaro::DailyRewardManager>();
}

// The ad manager's object carries the ad networks and the ad screens, so they all survive scene
// loads with it: ads and their SDKs carry on across levels. The ad manager comes first on it, so
// the copy a reload brings is marked for destruction before the rest wake: those copies never
// start, and every Instance stays the first one's.
void BuildAds(eng::Scene& scene, const ads::sim::SimulatedAdsConfig& config,
              const eng::SpriteAtlas* atlas) {
    eng::GameObject& ads = scene.CreateObject("AdManager");
    ads.AddComponent<AdManager>();
    AdsConfig::ApplyTo(config, ads.AddComponent<FacebookAds>());
    AdsConfig::ApplyTo(config, ads.AddComponent<GoogleAds>());
    AdsConfig::ApplyTo(config, ads.AddComponent<VeltraAds>());
    ads.AddComponent<AnalyticsInit>();
    AdScreen::Build(scene, ads, atlas);
}

// The level this load will play, as the game manager will choose it: the scene is dressed
// for it (sky, target and its pieces, obstacles).
int LevelAboutToPlay(const eng::Scene& scene, const GameplayConfig& config) {
    const Tessaro::StateManager* progress = Tessaro::StateManager::Instance();
    const int current = progress != nullptr ? progress->CurrentState() : 0;
    const auto* prefs = scene.engine().Services().Get<eng::Preferences>();
    const int checkpoint =
        prefs != nullptr ? prefs->GetInt(GameManager::StateSavedPoint_PPK, 1) : 1;
    const int storedBoss = prefs != nullptr ? prefs->GetInt(GameManager::BossState_PPK, 0) : 0;
    const LevelPlan plan(config.normalLevels, config.bosses);
    return plan.Next(current, checkpoint, plan.BossCheckpoint(storedBoss, current, checkpoint))
        .number;
}

void CentreCamera(eng::Scene& scene) {
    if (auto* camera = scene.engine().Services().Get<eng::Camera>()) {
        camera->position = {0.0f, 0.0f};
        camera->height = eng::Camera::kDefaultHeight;
    }
}

// Boss faces are named in the content; their pictures come from the art.
void ResolveBossFaces(GameplayConfig& config, const eng::SpriteAtlas* atlas) {
    for (BossStateConfig& boss : config.bosses) {
        boss.BossSprite = PlayfieldBuilder::Art(atlas, boss.BossSprite.name);
    }
}

}  // namespace

std::filesystem::path GameplayScene::ArtFolder() {
    if (const char* folder = std::getenv("RIMBLADE_ART_DIR"); folder != nullptr && *folder) {
        return folder;
    }
    return RIMBLADE_BUILD_ART_DIR;
}

std::filesystem::path GameplayScene::SoundFolder() {
    if (const char* folder = std::getenv("RIMBLADE_SOUND_DIR"); folder != nullptr && *folder) {
        return folder;
    }
    return RIMBLADE_BUILD_SOUND_DIR;
}

void GameplayScene::Register(eng::Engine& engine, GameplayConfig config) {
    auto data = std::make_shared<SceneData>();
    data->config = std::move(config);
    if (auto* renderer = engine.Services().Get<eng::IRenderer>()) {
        data->atlas = std::make_unique<eng::SpriteAtlas>();
        if (!data->atlas->Load(*renderer, ArtFolder())) {
            engine.log().Log("The art could not be loaded: " + data->atlas->Error());
            data->atlas.reset();
        }
    }
    if (data->atlas) {
        data->config.CheckSprites(*data->atlas);  // a ConfigError stops the start
    }
    for (const std::string& note : data->config.otherGames.notes) {
        engine.log().Log(note);
    }
    ResolveBossFaces(data->config, data->atlas.get());
    engine.RegisterScene(
        kName, [data](eng::Scene& scene) { Build(scene, data->config, data->atlas.get()); });
    // The shop shows the same content and pictures.
    CharacterScene::Register(engine,
                             std::shared_ptr<const ContentConfig>(data, &data->config.content),
                             std::shared_ptr<const eng::SpriteAtlas>(data, data->atlas.get()));
}

void GameplayScene::Build(eng::Scene& scene, const GameplayConfig& config,
                          const eng::SpriteAtlas* atlas) {
    BuildAppManagers(scene, config.content, config.share, atlas);
    BuildAds(scene, config.ads, atlas);
    CentreCamera(scene);
    const int level = LevelAboutToPlay(scene, config);
    PlayfieldBuilder playfield(scene, atlas, config.content);
    playfield.BuildBackground(level);
    TargetController& target = playfield.BuildTarget(level);
    playfield.BuildSkins(target);
    playfield.BuildFailFeedback(target);

    auto& ui = scene.CreateObject("UIManager").AddComponent<UIManager>();
    config.otherGames.ApplyTo(ui);  // the games' names are written as the screens are built
    UiLayout::Build(scene, ui, atlas);
    if (ui.gameplayUI && ui.coinUI) {
        CoinPop::Build(scene, *ui.gameplayUI, *ui.coinUI);
    }
    scene.CreateObject("Player").AddComponent<PlayerController>();

    auto& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
    game.listSavedState = config.checkpoints;
    game.listBossStateConfig = config.bosses;
    game.listNormalStateConfig = config.normalLevels;
    game.targetControl = &target;
    // The UI manager recolours the icons of this very container.
    game.knifeCountUI = ui.knifeCountUI;
    game.knifeImgTemplate = &UiLayout::BuildKnifeIconTemplate(scene, atlas);
    playfield.BuildTemplates(game, level);
}

}  // namespace scenes
