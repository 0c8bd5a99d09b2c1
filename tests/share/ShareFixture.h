#pragma once

// A share manager as the play scene has it: set from the shipped share.json, on an engine with
// the player's data folder, a recording Android bridge, a recording browser and a recorder of
// screen captures.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "platform/android/RecordingAndroidBridge.h"
#include "scenes/ContentConfig.h"
#include "scenes/ShareConfig.h"
#include "engine/android/AndroidBridge.h"
#include "src/share/PersistentDataFolder.h"
#include "src/share/ShareManager.h"
#include "src/ui/UrlOpener.h"
#include "tests/support/CaptureRecorder.h"
#include "tests/support/TempFolder.h"

namespace sharetest {

class RecordingBrowser final : public UrlOpener {
public:
    void OpenURL(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

class ShareTest : public ::testing::Test {
protected:
    ShareTest() {
        dataFolder.path = folder.Path();
        engine.Services().Register(&dataFolder);
        engine.Services().Register<eng::AndroidBridge>(&bridge);
        engine.Services().Register<UrlOpener>(&browser);
        engine.Services().Register<eng::IRenderer>(&captures);
        engine.log().SetSink([this](const std::string& line) { log.push_back(line); });
    }

    // The manager of the first scene load, from the shipped content.
    Tessaro::ShareManager& Manager() {
        eng::Scene& scene = engine.scene();
        Tessaro::ShareManager* made = nullptr;
        scene.Author([&] {
            made = &scene.CreateObject("ShareManager").AddComponent<Tessaro::ShareManager>();
            Shipped().ApplyTo(*made);
        });
        engine.Frame();
        return *made;
    }
    static scenes::ShareConfig Shipped() {
        return scenes::ShareConfig::Load(scenes::ContentConfig::ShippedFolder(),
                                         scenes::ContentConfig::ShippedFolder());
    }
    // A picture where the capture goes, as the renderer would have written it.
    void WritePicture() const { std::ofstream(folder / "screenshot.png") << "\x89PNG..."; }

    testsupport::TempFolder folder{"rimblade-share"};
    Tessaro::PersistentDataFolder dataFolder;
    eng::RecordingAndroidBridge bridge;
    RecordingBrowser browser;
    testsupport::CaptureRecorder captures;
    std::vector<std::string> log;
    eng::Engine engine{std::make_unique<eng::FixedStepClock>()};
};

}  // namespace sharetest
