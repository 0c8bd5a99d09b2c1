#pragma once

// Everything the game needs around its engine in one mode of the app: the preference store, the
// local wall clock, physics, audio, and (as they land) input, UI, renderer. It registers each
// as an engine service and system, registers the game's scenes, and offers the runner and the
// bot their view of the game (RunnerHost, BotView). This is the one file that knows both the
// engine modules and the game's classes.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/LocalClock.h"
#include "app/RunnerHost.h"
#include "engine/core/System.h"

namespace eng {
class Engine;
class IAudioBackend;
class PhysicsWorld;
class Preferences;
class RecordingAudioBackend;
}  // namespace eng

namespace rimblade {

enum class AppMode { Window, Headless };

class GameServices final : public RunnerHost, public BotView, public eng::ISystem {
public:
    // Opens the preference store in `dataFolder` and sets up the backends of `mode`. Throws
    // std::runtime_error with a reason when a backend cannot start.
    GameServices(eng::Engine& engine, AppMode mode, std::filesystem::path dataFolder);
    ~GameServices() override;
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Registers "Gameplay" and "Character" from the content files. False when the content is
    // not valid; each problem has then been written to `errors` as one line.
    bool RegisterGameScenes(std::vector<std::string>& errors);

    eng::Preferences& prefs() { return *prefs_; }
    eng::LocalClock& localClock() { return localClock_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // ISystem: the preference store's messages from its writer thread reach the log here.
    void ReadInput() override;

    // RunnerHost
    void QueuePointerDown(eng::Vec2 canvas) override;
    void QueuePointerUp(eng::Vec2 canvas) override;
    bool QueueKeyDown(std::string_view keyName) override;
    ButtonReach ReachButton(eng::GameObject& object) override;
    eng::Vec2 FreeTapPoint() override;
    std::optional<std::string> GameStateName() override;
    void AddGameFields(nlohmann::ordered_json& state) override;
    bool RequestScreenshot(const std::string& path, CaptureDoneFn done,
                           std::string& reason) override;

    // BotView (GameStateName above serves both)
    int Level() override;
    bool IsBoss() override;
    bool ReadyToThrow() override;
    bool ThrowPathClear() override;
    bool QueueClick(std::string_view objectName) override;
    void QueueTap() override;

private:
    void DrainPrefsMessages();

    eng::Engine& engine_;
    AppMode mode_;
    std::filesystem::path dataFolder_;

    // Lines the preference store wrote from its own thread, waiting for the main thread.
    std::mutex prefsMessagesMutex_;
    std::vector<std::string> prefsMessages_;

    eng::LocalClock localClock_;
    std::unique_ptr<eng::Preferences> prefs_;
    std::unique_ptr<eng::PhysicsWorld> physics_;
    std::unique_ptr<eng::IAudioBackend> audio_;
};

}  // namespace rimblade
