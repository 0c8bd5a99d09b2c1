#include "app/GameServices.h"

#include <chrono>
#include <stdexcept>

#include "app/ClickTarget.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "platform/headless/RecordingAudioBackend.h"
#include "platform/sdl/SdlAudioBackend.h"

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
std::unique_ptr<eng::IAudioBackend> MakeAudio(AppMode mode, eng::DebugLog& log) {
    if (mode == AppMode::Window) {
        try {
            return std::make_unique<eng::SdlAudioBackend>();
        } catch (const eng::AudioError& error) {
            log.Log(std::string("No sound device, playing silently: ") + error.what());
        }
    }
    return std::make_unique<eng::RecordingAudioBackend>();
}

}  // namespace

GameServices::GameServices(eng::Engine& engine, AppMode mode, std::filesystem::path dataFolder)
    : engine_(engine),
      mode_(mode),
      dataFolder_(std::move(dataFolder)),
      localClock_(mode == AppMode::Headless ? eng::LocalClock(GameTimeSource(engine))
                                            : eng::LocalClock()) {
    prefs_ = std::make_unique<eng::Preferences>(dataFolder_, [this](std::string_view line) {
        std::lock_guard lock(prefsMessagesMutex_);
        prefsMessages_.emplace_back(line);
    });
    physics_ = std::make_unique<eng::PhysicsWorld>(engine_);
    audio_ = MakeAudio(mode_, engine_.log());

    engine_.Services().Register<eng::Preferences>(prefs_.get());
    engine_.Services().Register<eng::LocalClock>(&localClock_);
    engine_.Services().Register<eng::IAudioBackend>(audio_.get());
    engine_.AddSystem(*this);
    // A bad prefs.json was reported while the store opened, before the first frame.
    DrainPrefsMessages();
}

GameServices::~GameServices() {
    engine_.RemoveSystem(*this);
    engine_.Services().Unregister<eng::IAudioBackend>();
    engine_.Services().Unregister<eng::LocalClock>();
    engine_.Services().Unregister<eng::Preferences>();
}

bool GameServices::RegisterGameScenes(std::vector<std::string>& errors) {
    // WIRING: the scene authors' builder registers "Gameplay" and "Character" here once it lands.
    (void)errors;
    return true;
}

void GameServices::DrainPrefsMessages() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(prefsMessagesMutex_);
        lines.swap(prefsMessages_);
    }
    for (const auto& line : lines) {
        engine_.log().Log(line);
    }
}

void GameServices::ReadInput() {
    DrainPrefsMessages();
    if (auto* recording = dynamic_cast<eng::RecordingAudioBackend*>(audio_.get())) {
        recording->SetTime(engine_.time().timeAsDouble());
    }
}

// --- input and buttons -------------------------------------------------------------------
// WIRING: the input service and the UI system take these over once they land.

void GameServices::QueuePointerDown(eng::Vec2 canvas) {
    (void)canvas;
}

void GameServices::QueuePointerUp(eng::Vec2 canvas) {
    (void)canvas;
}

bool GameServices::QueueKeyDown(std::string_view keyName) {
    (void)keyName;
    return false;
}

ButtonReach GameServices::ReachButton(eng::GameObject& object) {
    (void)object;
    return {};
}

eng::Vec2 GameServices::FreeTapPoint() {
    // The lower middle of the play field, below the target and above the knife.
    return {540.0f, 760.0f};
}

bool GameServices::RequestScreenshot(const std::string& path, CaptureDoneFn done,
                                     std::string& reason) {
    (void)path;
    (void)done;
    reason = "this run has no renderer yet";
    return false;
}

// --- the game ----------------------------------------------------------------------------
// WIRING: GameManager, StateManager and CoinManager answer these once the match flow lands.

std::optional<std::string> GameServices::GameStateName() {
    return std::nullopt;
}

void GameServices::AddGameFields(nlohmann::ordered_json& state) {
    (void)state;
}

int GameServices::Level() {
    return 0;
}

bool GameServices::IsBoss() {
    return false;
}

bool GameServices::ReadyToThrow() {
    return false;
}

bool GameServices::ThrowPathClear() {
    return false;
}

bool GameServices::QueueClick(std::string_view objectName) {
    const ClickTarget target = FindClickTarget(engine_.scene(), *this, objectName);
    if (!target.centre) {
        return false;
    }
    QueuePointerDown(*target.centre);
    QueuePointerUp(*target.centre);
    return true;
}

void GameServices::QueueTap() {
    const eng::Vec2 point = FreeTapPoint();
    QueuePointerDown(point);
    QueuePointerUp(point);
}

}  // namespace rimblade
