#pragma once

// A small headless scene for the sound manager: an engine with a fixed 1/60 s step, a
// preference store in a temporary folder, and a recording audio backend whose clock follows
// the engine's time. The scene "Gameplay" holds the manager with its audio source; loading it
// again brings a copy, as a reloaded level does.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/WavData.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/System.h"
#include "engine/prefs/Preferences.h"
#include "platform/headless/RecordingAudioBackend.h"
#include "src/audio/AudioSource.h"
#include "src/audio/SoundManager.h"
#include "tests/support/TempFolder.h"

namespace soundtest {

using Tessaro::SoundManager;
using CallKind = eng::AudioCall::Kind;

using TempFolder = ::testsupport::TempFolder;

// A quiet 440 Hz tone of `seconds` as a 16-bit mono WAV file.
inline std::vector<std::uint8_t> ToneWav(double seconds) {
    constexpr int kRate = 8000;
    const auto frames = static_cast<std::size_t>(std::lround(seconds * kRate));
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        samples[i] =
            static_cast<std::int16_t>(4000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * t));
    }
    return eng::WavData::EncodePcm16(samples, kRate, 1);
}

// Moves the backend's clock to the engine's time at the start of every frame.
class BackendTime final : public eng::ISystem {
public:
    BackendTime(eng::Engine& engine, eng::RecordingAudioBackend& backend)
        : engine_(engine), backend_(backend) {}
    void ReadInput() override { backend_.SetTime(engine_.time().timeAsDouble()); }

private:
    eng::Engine& engine_;
    eng::RecordingAudioBackend& backend_;
};

class SoundFixture : public testing::Test {
protected:
    static constexpr double kThrowLength = 0.3;  // a copy keeps its slot for 0.21 s
    static constexpr double kCoinLength = 0.2;
    static constexpr double kMusicLength = 4.0;

    SoundFixture() {
        prefs = std::make_unique<eng::Preferences>(folder.Path(), [](std::string_view) {});
        throwClip = backend.LoadClip("throwKnife", ToneWav(kThrowLength));
        coinClip = backend.LoadClip("hitCoin", ToneWav(kCoinLength));
        musicClip = backend.LoadClip("background", ToneWav(kMusicLength));
        backend.ClearCalls();
    }
    ~SoundFixture() override {
        engine.reset();  // the scene goes while the backend and the store are still there
    }

    // Starts the app on the stored preferences and runs its first frame.
    void Launch() {
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::FixedStepClock>());
        backendTime.emplace(*engine, backend);
        engine->Services().Register(prefs.get());
        engine->Services().Register<eng::IAudioBackend>(&backend);
        engine->AddSystem(*backendTime);
        engine->RegisterScene("Gameplay", [this](eng::Scene& scene) { Build(scene); });
        LoadGameplay();
    }
    // Loads the play scene (again) and runs the frame that applies it.
    void LoadGameplay() {
        engine->LoadScene("Gameplay");
        engine->Frame();
    }

    void Build(eng::Scene& scene) {
        eng::GameObject& object = scene.CreateObject("SoundManager");
        if (withAudioSource) {
            object.AddComponent<Tessaro::AudioSource>();
        }
        SoundManager& manager = object.AddComponent<SoundManager>();
        lastBuilt = &manager;
        manager.throwKnife.clip = throwClip;
        manager.hitCoin.clip = coinClip;
        manager.background.clip = musicClip;
        if (onBuild) {
            onBuild(manager);
        }
    }

    SoundManager& sound() const { return *SoundManager::Instance(); }
    double Now() const { return engine->time().frameTime(); }
    // Runs frames until the engine's time has reached `time`.
    void RunUntil(double time) {
        while (Now() < time - 1e-9) {
            engine->Frame();
        }
    }
    void RunSeconds(double seconds) { RunUntil(Now() + seconds); }

    std::vector<float> OneShotVolumes() const {
        std::vector<float> volumes;
        for (const auto& call : backend.CallsOf(CallKind::PlayOneShot)) {
            volumes.push_back(call.volume);
        }
        return volumes;
    }
    std::size_t CallCount(CallKind kind) const { return backend.CallsOf(kind).size(); }
    int Pref(std::string_view key, int fallback = -1) const { return prefs->GetInt(key, fallback); }

    TempFolder folder;
    std::unique_ptr<eng::Preferences> prefs;
    eng::RecordingAudioBackend backend;
    std::shared_ptr<eng::AudioClip> throwClip;
    std::shared_ptr<eng::AudioClip> coinClip;
    std::shared_ptr<eng::AudioClip> musicClip;
    bool withAudioSource = true;
    std::function<void(SoundManager&)> onBuild;  // extra authoring, run after the clips are set
    eng::Ref<SoundManager> lastBuilt;            // the manager the latest build created
    std::optional<BackendTime> backendTime;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace soundtest
