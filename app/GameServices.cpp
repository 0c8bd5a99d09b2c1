#include "app/GameServices.h"

#include <SDL.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "app/BrowserUrlOpener.h"
#include "app/ClickTarget.h"
#include "app/DesktopShare.h"
#include "app/KeyMap.h"
#include "app/RecordingUrlOpener.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/FxSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "platform/android/RecordingAndroidBridge.h"
#if defined(__ANDROID__)
#include "platform/android/JniAndroidBridge.h"
#include "src/ads/android/JniAds.h"
#endif
#include "engine/android/AndroidBridge.h"
#include "platform/headless/RecordingAudioBackend.h"
#include "platform/headless/RecordingRenderer.h"
#include "platform/sdl/NetworkReachability.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlAudioStart.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "scenes/ConfigError.h"
#include "scenes/GameplayConfig.h"
#include "scenes/GameplayScene.h"
#include "src/ads/AdScreen.h"
#include "src/ads/FacebookAds.h"
#include "src/ads/GoogleAds.h"
#include "src/ads/InternetReachability.h"
#include "src/ads/VeltraAds.h"
#include "src/ads/sim/SimulatedAds.h"
#include "src/game/GameManager.h"
#include "src/progress/CharacterHandler.h"
#include "src/progress/CharacterManager.h"
#include "src/progress/CoinManager.h"
#include "src/progress/StateManager.h"
#include "src/share/PersistentDataFolder.h"
#include "src/ui/UIManager.h"

namespace rimblade {
namespace {

// The headless wall clock starts at the machine's time and then moves with game time, so that a
// run that plays six game hours sees the daily reward come due.
eng::LocalClock::Source GameTimeSource(eng::Engine& engine) {
    const auto start = std::chrono::system_clock::now();
    return [&engine, start] {
        const auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(engine.time().timeAsDouble()));
        return start + elapsed;
    };
}

// A machine without a sound device still plays, silently.
std::unique_ptr<eng::IAudioBackend> TakeAudio(eng::SdlAudioStart& start,
                                              std::vector<std::string>& messages) {
    try {
        return start.Take();
    } catch (const eng::AudioError& error) {
        messages.push_back(std::string("No sound device, playing silently: ") + error.what());
    }
    return std::make_unique<eng::RecordingAudioBackend>();
}

// The desktop's share sheet: every bridge call logged as "android bridge: CALL" and the sheet
// it opens as "share sheet: ..."; in the window the desktop's own share action follows.
std::unique_ptr<eng::AndroidBridge> MakeAndroidBridge(AppMode mode, eng::DebugLog& log) {
#if defined(__ANDROID__)
    // On the phone the real share sheet, through the game thread's JNI environment.
    (void)mode;
    (void)log;
    return std::make_unique<eng::JniAndroidBridge>(*static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()));
#else
    auto onShare = [&log, mode](const eng::RecordedShare& share) {
        log.Log("share sheet: \"" + share.title + "\" " + share.type + " \"" + share.text + "\"" +
                (share.streamFile.empty() ? "" : " " + share.streamFile));
        if (mode == AppMode::Window) {
            DesktopShare(log).Open(share);
        }
    };
    auto onLine = [&log](const std::string& line) { log.Log("android bridge: " + line); };
    return std::make_unique<eng::RecordingAndroidBridge>(onShare, onLine);
#endif
}

// Whether the internet can be reached: never with --offline; headless always otherwise (a
// scripted run does not depend on the machine's network); in the window, as the machine's
// network interfaces tell.
class DeviceReachability final : public InternetReachability {
public:
    DeviceReachability(AppMode mode, bool offline) : mode_(mode), offline_(offline) {}
    bool IsInternetReachable() const override {
        if (offline_) {
            return false;
        }
        return mode_ == AppMode::Headless || eng::NetworkReachability().IsReachable();
    }

private:
    AppMode mode_;
    bool offline_;
};

ads::sim::SimMode SimModeOf(AdsMode mode) {
    switch (mode) {
        case AdsMode::Off:
            return ads::sim::SimMode::Off;
        case AdsMode::Auto:
            return ads::sim::SimMode::Auto;
        case AdsMode::Manual:
            return ads::sim::SimMode::Manual;
    }
    return ads::sim::SimMode::Off;
}

// Each network's readiness flags as the ad manager reads them, and the ad screens showing.
nlohmann::ordered_json AdFields(eng::Engine& engine) {
    nlohmann::ordered_json fields;
    if (const FacebookAds* facebook = FacebookAds::Instance()) {
        fields["facebook"] = {{"banner", facebook->isBannerloaded},
                              {"interstitial", facebook->isLoadedIntrestitial},
                              {"rewarded", facebook->IsLoadedRewardedAd()}};
    }
    if (const GoogleAds* google = GoogleAds::Instance()) {
        fields["google"] = {
            {"banner", google->isBannerLoaded},
            {"interstitial", google->interstitial.has_value() && google->interstitial->IsLoaded()},
            {"rewarded", google->IsloadedRewardedAd()}};
    }
    if (const VeltraAds* veltra = VeltraAds::Instance()) {
        fields["veltra"] = {{"video", veltra->isloadedVideoAd},
                            {"rewarded", veltra->isloadedRewardedVideoAd}};
    }
    fields["screen"] = nullptr;
    fields["banner"] = nullptr;
    if (const AdScreen* screens = AdScreen::Of(engine)) {
        if (const auto showing = screens->showing()) {
            fields["screen"] = std::string(ads::NetworkName(showing->network)) + " " +
                               std::string(ads::FormatName(showing->format));
            fields["countdown"] = std::ceil(showing->countdownLeft * 10.0f) / 10.0f;
            fields["rewardEarned"] = showing->rewardEarned;
        }
        if (const auto banner = screens->bannerShowing()) {
            fields["banner"] = std::string(ads::NetworkName(*banner));
        }
        fields["waiting"] = screens->waiting();
    }
    return fields;
}

// The throw position's knife: the one the game manager brought up, if it is there.
eng::GameObject* ReadyKnife(GameManager& manager) {
    DynamicKnifeController* knife = manager.currentDynamicKnifeControl.get();
    if (knife == nullptr || !knife->gameObject().activeInHierarchy()) {
        return nullptr;
    }
    const eng::Vec3 at = knife->transform().position();
    const eng::Vec2 offset = eng::Vec2(at.x, at.y) - manager.knifePosition;
    return offset.Length() < 0.01f ? &knife->gameObject() : nullptr;
}

// The UI manager's screens that are showing: the menu screen as the form it shows ("title" or
// "gameOver"), the in-game "hud", the "revive" screen and the "fade" panel.
nlohmann::ordered_json ActiveScreens(const UIManager& ui) {
    const auto shown = [](const eng::Ref<eng::GameObject>& object) {
        return object && object->activeInHierarchy();
    };
    nlohmann::ordered_json screens = nlohmann::ordered_json::array();
    if (shown(ui.gameOverUI)) {
        screens.push_back(shown(ui.restartBtn) ? "gameOver" : "title");
    }
    if (shown(ui.gameplayUI)) {
        screens.push_back("hud");
    }
    if (shown(ui.reviveUI)) {
        screens.push_back("revive");
    }
    if (ui.gameplayPanel && ui.gameplayPanel->gameObject().activeInHierarchy()) {
        screens.push_back("fade");
    }
    return screens;
}

// The knife shop as the player sees it: the selected skin, the cell in the preview with its
// price and lock, the coin count on the screen and which of the unlock and select buttons show.
nlohmann::ordered_json ShopFields(const CharacterHandler& shop) {
    const auto shown = [](const eng::Ref<eng::GameObject>& object) {
        return object && object->activeInHierarchy();
    };
    nlohmann::ordered_json fields;
    const CharacterManager* skins = CharacterManager::Instance();
    fields["selectedIndex"] = skins != nullptr ? nlohmann::ordered_json(skins->SelectedIndex())
                                               : nlohmann::ordered_json();
    fields["previewCell"] = nullptr;
    fields["price"] = nullptr;
    fields["locked"] = nullptr;
    if (const CharacterInfo* cell = shop.selectedCharInfo.get()) {
        fields["previewCell"] = cell->characterSequenceNumber;
        fields["price"] = cell->characterPrice;
        fields["locked"] = !cell->IsUnlocked();
    }
    fields["coinsShown"] = shop.totalCoinTxt ? shop.totalCoinTxt->text : std::string();
    fields["unlockShown"] = shown(shop.unlockBtn);
    fields["selectShown"] = shown(shop.selectBtn);
    return fields;
}

}  // namespace

GameServices::GameServices(AppMode mode, std::filesystem::path dataFolder,
                           std::unique_ptr<eng::IClock> clock)
    : mode_(mode), dataFolder_(std::move(dataFolder)) {
    prefs_ = std::make_unique<eng::Preferences>(dataFolder_, [this](std::string_view line) {
        std::lock_guard lock(prefsMessagesMutex_);
        prefsMessages_.emplace_back(line);
        prefsMessagesWaiting_.store(true, std::memory_order_release);
    });
    if (mode_ == AppMode::Window) {
        eng::SdlWindowOptions windowOptions;
        windowOptions.hidden = true;  // until the first frame is drawn
        window_ = std::make_unique<eng::SdlWindow>(windowOptions);
        // SDL's video is started: the sound device opens while the renderer starts, and the
        // game has its sounds before anything of it can ask for one.
        audioStart_ = std::make_unique<eng::SdlAudioStart>();
        // The art is decoded on workers while SDL starts the renderer; what the first frame
        // draws and no worker has reached yet is decoded as it draws, the rest behind it.
        eng::SdlRendererOptions options;
        options.decodeAhead = true;
        options.softwareCopies = true;  // where the window draws in software
#if !defined(__EMSCRIPTEN__)  // the browser's pool of threads is kept for the frame's decoding
        options.pictureFolder = scenes::GameplayScene::ArtFolder();
#endif
        renderer_ = std::make_unique<eng::SdlRenderer>(window_->native(), options);
        audio_ = TakeAudio(*audioStart_, startupMessages_);
    } else {
        audio_ = std::make_unique<eng::RecordingAudioBackend>();
        renderer_ = std::make_unique<eng::RecordingRenderer>(kHeadlessWidth, kHeadlessHeight);
    }
    // Headless, or a window without a sound device.
    recordingAudio_ = dynamic_cast<eng::RecordingAudioBackend*>(audio_.get());

    engine_ = std::make_unique<eng::Engine>(std::move(clock));
    localClock_ = mode_ == AppMode::Headless
                      ? std::make_unique<eng::LocalClock>(GameTimeSource(*engine_))
                      : std::make_unique<eng::LocalClock>();
    physics_ = std::make_unique<eng::PhysicsWorld>(*engine_);
    input_ = std::make_unique<eng::Input>(*engine_);
    renderSystem_ = std::make_unique<eng::RenderSystem>(*engine_, *renderer_);
    ui_ = std::make_unique<eng::UiSystem>(*engine_);
    fx_ = std::make_unique<eng::FxSystem>(*engine_);

    eng::ServiceRegistry& services = engine_->Services();
    services.Register<eng::Preferences>(prefs_.get());
    services.Register<eng::ILocalClock>(localClock_.get());
    services.Register<eng::IAudioBackend>(audio_.get());
    dataFolderService_ =
        std::make_unique<Tessaro::PersistentDataFolder>(Tessaro::PersistentDataFolder{dataFolder_});
    services.Register<Tessaro::PersistentDataFolder>(dataFolderService_.get());
    if (mode_ == AppMode::Window) {
        urlOpener_ = std::make_unique<BrowserUrlOpener>(engine_->log());
    } else {
        urlOpener_ = std::make_unique<RecordingUrlOpener>(engine_->log());
    }
    services.Register<UrlOpener>(urlOpener_.get());
    androidBridge_ = MakeAndroidBridge(mode_, engine_->log());
    services.Register<eng::AndroidBridge>(androidBridge_.get());
    reachability_ = std::make_unique<DeviceReachability>(mode_, false);
    services.Register<InternetReachability>(reachability_.get());
    engine_->AddSystem(*this);
}

void GameServices::SetAdOptions(AdsMode mode, bool offline, std::uint32_t seed) {
    adsMode_ = mode;
    adsSeed_ = seed;
    reachability_ = std::make_unique<DeviceReachability>(mode_, offline);
    engine_->Services().Register<InternetReachability>(reachability_.get());
}

GameServices::~GameServices() {
    // The game's objects go first, while the audio, physics and renderer they let go of on the
    // way out are still there.
    DestroySceneObjects();
    // The networks next: their threads are joined, and nothing of the game calls them now.
    simulatedAds_.reset();
#if defined(__ANDROID__)
    deviceAds_.reset();
#endif
    engine_->RemoveSystem(*this);
    eng::ServiceRegistry& services = engine_->Services();
    services.Unregister<InternetReachability>();
    services.Unregister<eng::AndroidBridge>();
    services.Unregister<UrlOpener>();
    services.Unregister<Tessaro::PersistentDataFolder>();
    services.Unregister<eng::IAudioBackend>();
    services.Unregister<eng::ILocalClock>();
    services.Unregister<eng::Preferences>();
}

void GameServices::DestroySceneObjects() {
    eng::Scene& scene = engine_->scene();
    // Held by Ref: destroying one object (and its children, or whatever its OnDestroy lets go
    // of) leaves the others' entries safe to test.
    std::vector<eng::Ref<eng::GameObject>> roots;
    for (eng::GameObject* object : scene.objects()) {
        if (object->transform().parent() == nullptr) {
            roots.emplace_back(object);
        }
    }
    for (const auto& root : roots) {
        if (root && !root->isDestroying()) {
            scene.DestroyImmediate(*root);
        }
    }
}

std::filesystem::path GameServices::ConfigFolder() {
    if (const char* folder = std::getenv("RIMBLADE_CONFIG_DIR"); folder && *folder) {
        return folder;
    }
    return std::filesystem::path(RIMBLADE_SOURCE_DIR) / "assets" / "config";
}

// The ad networks and the analytics SDK: on the phone the networks' own SDKs through JNI (the
// bridge is the JNI one there); everywhere else the simulated ones, as the ad options say.
void GameServices::StartAdNetworks(const scenes::GameplayConfig& config) {
    simulatedAds_.reset();
#if defined(__ANDROID__)
    (void)config;
    deviceAds_.reset();
    deviceAds_ = std::make_unique<ads::jni::JniAds>(*engine_, *androidBridge_,
                                                    *static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()));
#else
    simulatedAds_ = std::make_unique<ads::sim::SimulatedAds>(*engine_, config.ads,
                                                             SimModeOf(adsMode_), adsSeed_);
#endif
}

bool GameServices::RegisterGameScenes(std::vector<std::string>& errors,
                                      const std::filesystem::path& configFolder) {
    try {
        scenes::GameplayConfig config =
            scenes::GameplayConfig::Load(configFolder.empty() ? ConfigFolder() : configFolder);
        StartAdNetworks(config);
        scenes::GameplayScene::Register(*engine_, std::move(config));
        // The knife shop "Character" is registered with it, on the same content and art.
    } catch (const scenes::ConfigError& error) {
        errors.emplace_back(error.what());
        return false;
    }
    return true;
}

void GameServices::DrainPrefsMessages() {
    if (startupMessages_.empty() && !prefsMessagesWaiting_.load(std::memory_order_acquire)) {
        return;
    }
    std::vector<std::string> lines;
    lines.swap(startupMessages_);
    {
        std::lock_guard lock(prefsMessagesMutex_);
        prefsMessagesWaiting_.store(false, std::memory_order_relaxed);
        lines.insert(lines.end(), prefsMessages_.begin(), prefsMessages_.end());
        prefsMessages_.clear();
    }
    for (const auto& line : lines) {
        engine_->log().Log(line);
    }
}

void GameServices::KeepEveryFrame(bool keep) {
    if (auto* recording = dynamic_cast<eng::RecordingRenderer*>(renderer_.get())) {
        recording->KeepEveryFrame(keep);
    }
}

void GameServices::ReadInput() {
    DrainPrefsMessages();
    if (recordingAudio_ != nullptr) {
        recordingAudio_->SetTime(engine_->time().timeAsDouble());
    }
}

void GameServices::Render() {
    if (window_) {
        window_->Show();
    }
}

// --- input and buttons -------------------------------------------------------------------

void GameServices::QueuePointerDown(eng::Vec2 canvas) {
    input_->QueuePointerDown(canvas);
}

void GameServices::QueuePointerUp(eng::Vec2 canvas) {
    input_->QueuePointerUp(canvas);
}

bool GameServices::QueueKeyDown(std::string_view keyName) {
    // Key names are SDL's, as the window reports them.
    if (SDL_GetKeyFromName(std::string(keyName).c_str()) == SDLK_UNKNOWN) {
        return false;
    }
    KeyDown(keyName);
    KeyUp(keyName);
    return true;
}

void GameServices::KeyDown(std::string_view keyName) {
    switch (KeyActionOf(keyName)) {
        case KeyAction::Throw:
            // A tap where the player would tap to throw; never a press of a button.
            if (const auto point = FieldTapPoint()) {
                input_->QueueTap(*point);
            }
            return;
        case KeyAction::Back:
            input_->QueueKeyDown(kBackKeyName);
            return;
        case KeyAction::Fullscreen:
            if (window_) {
                window_->ToggleFullscreen();
            }
            return;
        case KeyAction::Game:
            input_->QueueKeyDown(keyName);
            return;
    }
}

void GameServices::KeyUp(std::string_view keyName) {
    switch (KeyActionOf(keyName)) {
        case KeyAction::Throw:
        case KeyAction::Fullscreen:
            return;
        case KeyAction::Back:
            input_->QueueKeyUp(kBackKeyName);
            return;
        case KeyAction::Game:
            input_->QueueKeyUp(keyName);
            return;
    }
}

ButtonReach GameServices::ReachButton(eng::GameObject& object) {
    const eng::Button* button = object.GetComponent<eng::Button>();
    if (button == nullptr) {
        return {};
    }
    const eng::PressCheck check = ui_->CanPress(*button);
    ButtonReach reach{true, check.centre, {}};
    if (!check.pressable) {
        reach.blockedBy = check.reason == eng::PressBlock::Covered && check.coveredBy != nullptr
                              ? "covered by '" + check.coveredBy->name() + "'"
                              : std::string(eng::ToString(check.reason));
    }
    return reach;
}

namespace {

// The lower middle of the play field first (between the target and the knife), then further
// out.
constexpr std::array<eng::Vec2, 7> kFieldPoints{{{540.0f, 760.0f},
                                                 {540.0f, 620.0f},
                                                 {540.0f, 900.0f},
                                                 {300.0f, 760.0f},
                                                 {780.0f, 760.0f},
                                                 {540.0f, 1100.0f},
                                                 {200.0f, 1000.0f}}};

}  // namespace

std::optional<eng::Vec2> GameServices::FieldTapPoint() {
    for (const eng::Vec2 point : kFieldPoints) {
        if (ui_->ButtonAt(point) == nullptr) {
            return point;
        }
    }
    return std::nullopt;
}

eng::Vec2 GameServices::FreeTapPoint() {
    return FieldTapPoint().value_or(kFieldPoints.front());
}

bool GameServices::RequestScreenshot(const std::string& path, CaptureDoneFn done,
                                     std::string& reason) {
    if (path.empty()) {
        reason = "no file name";
        return false;
    }
    renderer_->RequestCapture(path, 1.0f,
                              [done = std::move(done), this](bool ok, const std::string& p) {
                                  done(ok, ok ? p : renderer_->LastError());
                              });
    return true;
}

// --- the game ----------------------------------------------------------------------------

std::optional<std::string> GameServices::GameStateName() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        return std::nullopt;
    }
    return std::string(::GameStateName(manager->GetGameState()));
}

void GameServices::AddGameFields(nlohmann::ordered_json& state) {
    if (const auto* progress = Tessaro::StateManager::Instance()) {
        state["currentState"] = progress->CurrentState();
        state["highestState"] = progress->HighestState();
    }
    if (const auto* wallet = Tessaro::CoinManager::Instance()) {
        state["coins"] = wallet->Coins();
    }
    if (const GameManager* manager = GameManager::Instance()) {
        state["knifeCount"] = manager->knifeCount;
        state["isBoss"] = manager->IsBossState();
        state["isRevived"] = manager->IsRevived();
        state["disableTouch"] = manager->disableTouch;
        if (const eng::GameObject* knife = manager->dynamicKnifeTemplate.get()) {
            if (const auto* look = knife->GetComponent<eng::SpriteRenderer>()) {
                state["knife"] = look->sprite.name;  // the skin this level throws
            }
        }
        if (const TargetController* target = manager->targetControl.get()) {
            state["targetAngle"] = std::round(target->transform().rotation() * 100.0) / 100.0;
        }
    }
    if (const UIManager* ui = UIManager::Instance()) {
        state["screens"] = ActiveScreens(*ui);
    }
    if (const auto* shop = engine_->scene().FindObjectOfType<CharacterHandler>()) {
        state["shop"] = ShopFields(*shop);
    }
    if (simulatedAds_) {
        state["ads"] = AdFields(*engine_);
    }
}

std::string GameServices::RaiseAdEvent(const std::string& network, const std::string& format,
                                       const std::string& event, const std::string& message) {
    if (!simulatedAds_ || adsMode_ != AdsMode::Manual) {
        return "the networks take events from a script only with --ads=manual";
    }
    const auto named = ads::NetworkNamed(network);
    const auto kind = ads::FormatNamed(format);
    if (!named || !kind) {
        return "no network '" + network + "' with a format '" + format + "'";
    }
    return simulatedAds_->Raise(*named, *kind, event, message);
}

std::string GameServices::ForceOrientation(const std::string& orientation) {
    AdScreen* screens = AdScreen::Of(*engine_);
    if (screens == nullptr) {
        return "this scene has no ad screens";
    }
    screens->ForceOrientation(orientation == "landscape" ? ads::ScreenOrientation::Landscape
                                                         : ads::ScreenOrientation::Portrait);
    // The screen's layout changed its size: the first network's banner follows it.
    if (FacebookAds* facebook = FacebookAds::Instance()) {
        facebook->OnLayoutSizeChanged();
    }
    return {};
}

int GameServices::Level() {
    const auto* progress = Tessaro::StateManager::Instance();
    return progress != nullptr ? progress->CurrentState() : 0;
}

bool GameServices::IsBoss() {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->IsBossState();
}

bool GameServices::ReadyToThrow() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->GetGameState() == GameState::Playing &&
           !manager->disableTouch && ReadyKnife(*manager) != nullptr;
}

bool GameServices::ThrowPathClear() {
    GameManager* manager = GameManager::Instance();
    eng::GameObject* knife = manager != nullptr ? ReadyKnife(*manager) : nullptr;
    if (knife == nullptr) {
        return false;
    }
    // Up the knife's middle and along both edges of its blade, as the knife itself will look.
    float halfWidth = 0.0f;
    if (const auto* box = knife->GetComponent<eng::BoxCollider2D>()) {
        halfWidth = box->size().x * 0.5f;
    }
    eng::RaycastFilter filter;
    filter.ignore = knife;
    physics_->SyncTransforms();  // once for the three rays: nothing moves between them
    for (const float dx : {-halfWidth, 0.0f, halfWidth}) {
        const eng::Vec2 from = manager->knifePosition + eng::Vec2(dx, 0.0f);
        const eng::RaycastHit2D hit = physics_->RaycastAsSynced(from, {0.0f, 1.0f}, 20.0f, filter);
        if (hit && hit.gameObject && hit.gameObject->CompareTag("Finish")) {
            return false;
        }
    }
    return true;
}

bool GameServices::QueueClick(std::string_view objectName) {
    const ClickTarget target = FindClickTarget(engine_->scene(), *this, objectName);
    if (!target.centre) {
        return false;
    }
    input_->QueueTap(*target.centre);
    return true;
}

void GameServices::QueueTap() {
    input_->QueueTap(FreeTapPoint());
}

BotView::AdLook GameServices::AdScreenLook() {
    const AdScreen* screens = AdScreen::Of(*engine_);
    const auto showing = screens != nullptr ? screens->showing() : std::nullopt;
    if (!showing) {
        return {};
    }
    return {true, showing->countdownLeft <= 0.0f};
}

}  // namespace rimblade
