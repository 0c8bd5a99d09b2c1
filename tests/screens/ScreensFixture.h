#pragma once

// A headless play scene for the screens: the app-wide managers, one ad network, the game
// manager, and the UI manager wired to the widget tree of UiLayout, on an engine with a fixed
// 1/60 s step, the input, render and UI steps (recording renderer), and a preference store in a
// temporary folder. Every GameStateChanged is recorded in `states`.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "platform/headless/RecordingRenderer.h"
#include "src/ads/AdManager.h"
#include "src/ads/VeltraAds.h"
#include "src/audio/SoundManager.h"
#include "src/game/GameManager.h"
#include "src/progress/CoinManager.h"
#include "src/progress/DailyRewardManager.h"
#include "src/progress/StateManager.h"
#include "src/share/ShareManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/UiLayout.h"
#include "src/ui/UrlOpener.h"
#include "tests/support/TempFolder.h"

namespace screenstest {

using TempFolder = ::testsupport::TempFolder;

class RecordingBrowser final : public UrlOpener {
public:
    void OpenURL(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

// What the fixture's "Gameplay" scene holds; tests change it before the scene loads.
struct SceneContent {
    int testingBossState = 0;
    std::string bossName = "Ember";
    int initialCoins = 0;
    bool withAdManager = true;
    // The other games' names under their buttons; the UI manager's own when empty.
    std::string cycleAdName;
    std::string colorAdName;
};

class ScreensTest : public ::testing::Test {
protected:
    ScreensTest() {
        prefs = std::make_unique<eng::Preferences>(folder.Path(), [](std::string_view) {});
        engine.Services().Register(prefs.get());
        engine.Services().Register<UrlOpener>(&browser);
        engine.RegisterScene("Gameplay", [this](eng::Scene& scene) { BuildGameplay(scene); });
        GameManager::GameStateChanged.Subscribe(engine,
                                                [this](GameState s) { states.push_back(s); });
    }

    // Loads "Gameplay" and runs its first frame.
    void LoadGameplay() {
        ASSERT_TRUE(engine.LoadScene("Gameplay"));
        engine.Frame();
    }
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // A finger on the centre of the named, shown widget, for one frame.
    void Tap(std::string_view objectName) {
        eng::GameObject* object = engine.scene().Find(objectName);
        ASSERT_NE(object, nullptr) << objectName << " is not shown";
        const eng::PressCheck check = uiSystem.CanPress(*object->GetComponent<eng::Button>());
        ASSERT_TRUE(check.pressable) << objectName << ": " << eng::ToString(check.reason);
        input.QueueTap(check.centre);
        engine.Frame();
    }

    static bool Shown(const eng::GameObject* object) {
        return object != nullptr && object->activeInHierarchy();
    }
    template <class T>
    static bool Shown(const eng::Ref<T>& ref) {
        if constexpr (std::is_same_v<T, eng::GameObject>) {
            return Shown(ref.get());
        } else {
            return ref && ref->gameObject().activeInHierarchy();
        }
    }
    int Count(GameState state) const {
        return static_cast<int>(std::count(states.begin(), states.end(), state));
    }
    // Every call of GameOver() lets the music go, once per call.
    int MusicStops() const {
        int n = 0;
        for (const auto& r : sound()->requests()) {
            n += r.kind == Tessaro::SoundManager::Request::Kind::StopMusic ? 1 : 0;
        }
        return n;
    }

    UIManager& ui() const { return *UIManager::Instance(); }
    GameManager& game() const { return *GameManager::Instance(); }
    Tessaro::StateManager& progress() const { return *Tessaro::StateManager::Instance(); }
    Tessaro::CoinManager& wallet() const { return *Tessaro::CoinManager::Instance(); }
    Tessaro::SoundManager* sound() const { return Tessaro::SoundManager::Instance(); }
    Tessaro::DailyRewardManager& daily() const { return *Tessaro::DailyRewardManager::Instance(); }
    Tessaro::ShareManager& share() const { return *Tessaro::ShareManager::Instance(); }

    SceneContent content;
    std::vector<GameState> states;
    TempFolder folder;
    std::unique_ptr<eng::Preferences> prefs;
    RecordingBrowser browser;
    eng::RecordingRenderer renderer;  // outlives the engine: labels free their textures on it
    eng::Engine engine{std::make_unique<eng::FixedStepClock>()};
    eng::Input input{engine};
    eng::RenderSystem render{engine, renderer};
    eng::UiSystem uiSystem{engine};

private:
    static std::shared_ptr<const eng::AudioClip> Clip(std::string name) {
        return std::make_shared<eng::AudioClip>(std::move(name), eng::WavFormat{}, 44100);
    }

    void BuildGameplay(eng::Scene& scene) {
        scene.CreateObject("StateManager").AddComponent<Tessaro::StateManager>();
        scene.CreateObject("CoinManager").AddComponent<Tessaro::CoinManager>().initialCoins =
            content.initialCoins;
        auto& soundManager =
            scene.CreateObject("SoundManager").AddComponent<Tessaro::SoundManager>();
        soundManager.background.clip = Clip("music");
        soundManager.button.clip = Clip("click");
        scene.CreateObject("ShareManager").AddComponent<Tessaro::ShareManager>();
        scene.CreateObject("DailyRewardManager").AddComponent<Tessaro::DailyRewardManager>();
        if (content.withAdManager) {
            scene.CreateObject("AdManager").AddComponent<AdManager>();
        }
        scene.CreateObject("VeltraAds").AddComponent<VeltraAds>();

        auto& manager = scene.CreateObject("UIManager").AddComponent<UIManager>();
        if (!content.cycleAdName.empty()) {
            manager.cycleAdName = content.cycleAdName;
        }
        if (!content.colorAdName.empty()) {
            manager.colorAdName = content.colorAdName;
        }
        UiLayout::Build(scene, manager);

        auto& gm = scene.CreateObject("GameManager").AddComponent<GameManager>();
        BossStateConfig boss;
        boss.BossName = content.bossName;
        boss.FinishedState = 5;
        boss.KnifeNumber = 8;
        gm.listBossStateConfig = {boss};
        gm.testingBossState = content.testingBossState;
        gm.knifeCountUI = manager.knifeCountUI;
        gm.knifeImgTemplate = &UiLayout::BuildKnifeIconTemplate(scene);
    }
};

}  // namespace screenstest
