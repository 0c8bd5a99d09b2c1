#pragma once

// The engine of one run of the app with everything around it: the preference store, the local
// wall clock, physics, audio, input, renderer (and a window in window mode), each registered as
// an engine service or system; the game's scenes; and the view of the game that the script
// runner and the bot use (RunnerHost, BotView). This is the one place that knows both the
// engine modules and the game's classes.
//
// Lifetimes: the backends come first and go last; the engine's own objects are destroyed while
// every service they may call on the way out is still there.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/RunnerHost.h"
#include "engine/core/System.h"
#include "platform/clock/LocalClock.h"

namespace eng {
class AndroidBridge;
class Engine;
class FxSystem;
class IAudioBackend;
class IClock;
class Input;
class IRenderer;
class PhysicsWorld;
class Preferences;
class RecordingAudioBackend;
class RenderSystem;
class SdlAudioStart;
class SdlWindow;
class UiSystem;
}  // namespace eng

namespace Tessaro {
struct PersistentDataFolder;
}  // namespace Tessaro
class UrlOpener;
class InternetReachability;
namespace ads::sim {
class SimulatedAds;
}
namespace ads::jni {
class JniAds;
}
namespace scenes {
struct GameplayConfig;
}

namespace rimblade {

enum class AppMode { Window, Headless };

class GameServices final : public RunnerHost, public BotView, public eng::ISystem {
public:
    // The headless picture: a 9:16 frame of this size.
    static constexpr int kHeadlessWidth = 540;
    static constexpr int kHeadlessHeight = 960;

    // Opens the preference store in `dataFolder`, sets up the backends of `mode` (the window mode
    // opens its window) and the engine on `clock` (a fixed 1/60 s step when null). Throws
    // std::runtime_error (RenderError) with a reason when the window or the renderer cannot
    // start; a missing sound device only makes the game silent.
    GameServices(AppMode mode, std::filesystem::path dataFolder,
                 std::unique_ptr<eng::IClock> clock = nullptr);
    ~GameServices() override;
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // How the simulated ad networks behave and whether the internet counts as reachable; set
    // before RegisterGameScenes, which starts the networks (off until then).
    void SetAdOptions(AdsMode mode, bool offline, std::uint32_t seed);
    ads::sim::SimulatedAds* simulatedAds() { return simulatedAds_.get(); }

    // Registers "Gameplay" and "Character" from the content files in `configFolder`
    // (ConfigFolder() when empty). False when the content is not valid; the problem has then
    // been added to `errors` as one line "error: FILE: ENTRY: what is wrong".
    bool RegisterGameScenes(std::vector<std::string>& errors,
                            const std::filesystem::path& configFolder = {});

    // Where the game's content files are: $RIMBLADE_CONFIG_DIR when set, else the
    // assets/config folder of the source tree the game was built from.
    static std::filesystem::path ConfigFolder();

    eng::Engine& engine() { return *engine_; }
    eng::Preferences& prefs() { return *prefs_; }
    eng::LocalClock& localClock() { return *localClock_; }
    eng::Input& input() { return *input_; }
    eng::IAudioBackend& audio() { return *audio_; }
    eng::IRenderer& renderer() { return *renderer_; }
    // The window; null in a headless run.
    eng::SdlWindow* window() { return window_.get(); }
    // The links the game asked to open: the browser in window mode, a recorder headless.
    UrlOpener& urlOpener() { return *urlOpener_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // Headless: whether every frame's draw list is built and kept for a reader of the recorded
    // frame (the default), or only the frames a screenshot is taken of. The window shows all.
    void KeepEveryFrame(bool keep);

    // ISystem: the preference store's messages from its writer thread reach the log here.
    void ReadInput() override;
    // ISystem: the window, opened hidden, comes into sight once the first frame is drawn, so its
    // first picture is the game's.
    void Render() override;

    // A key of the keyboard went down or up (SDL's key name), doing what the key map says.
    void KeyDown(std::string_view keyName);
    void KeyUp(std::string_view keyName);
    // A point of the play field that no button covers; none while buttons cover all of it
    // (a full-screen advert).
    std::optional<eng::Vec2> FieldTapPoint();

    // RunnerHost
    void QueuePointerDown(eng::Vec2 canvas) override;
    void QueuePointerUp(eng::Vec2 canvas) override;
    // A press and release of the key, as the key map says.
    bool QueueKeyDown(std::string_view keyName) override;
    ButtonReach ReachButton(eng::GameObject& object) override;
    eng::Vec2 FreeTapPoint() override;
    std::optional<std::string> GameStateName() override;
    void AddGameFields(nlohmann::ordered_json& state) override;
    bool RequestScreenshot(const std::string& path, CaptureDoneFn done,
                           std::string& reason) override;
    std::string RaiseAdEvent(const std::string& network, const std::string& format,
                             const std::string& event, const std::string& message) override;
    std::string ForceOrientation(const std::string& orientation) override;

    // BotView (GameStateName above serves both)
    int Level() override;
    bool IsBoss() override;
    bool ReadyToThrow() override;
    bool ThrowPathClear() override;
    bool QueueClick(std::string_view objectName) override;
    void QueueTap() override;
    AdLook AdScreenLook() override;

private:
    void DrainPrefsMessages();
    void DestroySceneObjects();
    void StartAdNetworks(const scenes::GameplayConfig& config);

    AppMode mode_;
    std::filesystem::path dataFolder_;

    // Lines the preference store wrote from its own thread, waiting for the main thread.
    std::mutex prefsMessagesMutex_;
    std::vector<std::string> prefsMessages_;
    // Set with a line added above, so that a frame finds none waiting without taking the lock.
    std::atomic<bool> prefsMessagesWaiting_{false};
    std::vector<std::string> startupMessages_;

    // Backends: made before the engine, gone after it.
    std::unique_ptr<eng::Preferences> prefs_;
    std::unique_ptr<eng::IAudioBackend> audio_;
    std::unique_ptr<eng::SdlWindow> window_;
    // The window's sound device opening, kept while a device that could not open stops SDL's
    // audio on its thread; gone before the window stops SDL's video.
    std::unique_ptr<eng::SdlAudioStart> audioStart_;
    std::unique_ptr<eng::IRenderer> renderer_;
    // The recording audio backend (headless, or a window without a sound device), whose clock
    // follows game time; null otherwise.
    eng::RecordingAudioBackend* recordingAudio_ = nullptr;

    std::unique_ptr<eng::Engine> engine_;

    // Engine modules: made with the engine, gone before it.
    std::unique_ptr<eng::LocalClock> localClock_;
    std::unique_ptr<eng::PhysicsWorld> physics_;
    std::unique_ptr<eng::Input> input_;
    std::unique_ptr<eng::RenderSystem> renderSystem_;
    std::unique_ptr<eng::UiSystem> ui_;
    std::unique_ptr<eng::FxSystem> fx_;
    // Services of the game: where its files go, how its links are opened and shared.
    std::unique_ptr<Tessaro::PersistentDataFolder> dataFolderService_;
    std::unique_ptr<UrlOpener> urlOpener_;
    // The share sheet's way to the platform: a recorder on the desktop.
    std::unique_ptr<eng::AndroidBridge> androidBridge_;
    // The ad networks as simulated on the desktop, and whether the internet is reachable.
    AdsMode adsMode_ = AdsMode::Off;
    std::uint32_t adsSeed_ = 1;
    std::unique_ptr<InternetReachability> reachability_;
    std::unique_ptr<ads::sim::SimulatedAds> simulatedAds_;
#if defined(__ANDROID__)
    // On the phone, the networks' own SDKs in place of the simulated ones.
    std::unique_ptr<ads::jni::JniAds> deviceAds_;
#endif
};

}  // namespace rimblade
