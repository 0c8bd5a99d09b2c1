// The game's pictures are decoded only when a frame is drawn into pixels: a headless run that
// never asks for a picture decodes none, and the screenshot of a failed throw is the very picture
// a renderer that decoded all the art at start would have written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameServices.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/FxSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "platform/clock/LocalClock.h"
#include "platform/headless/RecordingAudioBackend.h"
#include "platform/headless/RecordingRenderer.h"
#include "scenes/GameplayConfig.h"
#include "scenes/GameplayScene.h"
#include "src/game/GameManager.h"
#include "src/share/PersistentDataFolder.h"
#include "tests/app/AppTestSupport.h"

namespace rimblade {
namespace {

namespace fs = std::filesystem;

// The recording renderer as it was before pictures waited for their first capture: every
// picture file decoded the moment it is placed.
class DecodeAtOnce final : public eng::IRenderer {
public:
    explicit DecodeAtOnce(eng::RecordingRenderer& inner) : inner_(inner) {}

    eng::Letterbox Output() const override { return inner_.Output(); }
    void BeginFrame(eng::Color clear) override { inner_.BeginFrame(clear); }
    void Submit(const eng::DrawList& list) override { inner_.Submit(list); }
    void EndFrame() override { inner_.EndFrame(); }
    void RequestCapture(std::string path, float scale, eng::CaptureDone done) override {
        inner_.RequestCapture(std::move(path), scale, std::move(done));
    }
    eng::Texture CreateTextureFromImage(std::span<const std::uint8_t> bytes) override {
        return inner_.CreateTextureFromImage(bytes);
    }
    eng::Texture CreateTextureFromFile(const fs::path& path, int width, int height,
                                       std::string& error) override {
        return IRenderer::CreateTextureFromFile(path, width, height, error);
    }
    eng::Texture CreateTextureFromPixels(int width, int height,
                                         std::span<const std::uint8_t> rgba) override {
        return inner_.CreateTextureFromPixels(width, height, rgba);
    }
    eng::Texture CreateTextTexture(const eng::TextStyle& style, std::string_view text) override {
        return inner_.CreateTextTexture(style, text);
    }
    eng::Vec2 MeasureText(const eng::TextStyle& style, std::string_view text) override {
        return inner_.MeasureText(style, text);
    }
    void FreeTexture(eng::Texture texture) override { inner_.FreeTexture(texture); }
    bool IsLive(eng::Texture texture) const override { return inner_.IsLive(texture); }
    std::size_t LiveTextureCount() const override { return inner_.LiveTextureCount(); }
    const std::string& LastError() const override { return inner_.LastError(); }

private:
    eng::RecordingRenderer& inner_;
};

std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The play scene of the shipped content on the headless backends, wired as the app wires them,
// on the renderer given; the failed run's screenshot goes into its own data folder.
class PlayScene {
public:
    explicit PlayScene(eng::IRenderer& renderer)
        : prefs_(folder_.path(), [](std::string_view) {}),
          data_{folder_.path()},
          localClock_(),
          physics_(engine_),
          input_(engine_),
          render_(engine_, renderer),
          ui_(engine_),
          fx_(engine_) {
        eng::ServiceRegistry& services = engine_.Services();
        services.Register<eng::Preferences>(&prefs_);
        services.Register<eng::ILocalClock>(&localClock_);
        services.Register<eng::IAudioBackend>(&audio_);
        services.Register<Tessaro::PersistentDataFolder>(&data_);
        engine_.random().InitState(7);
        scenes::GameplayScene::Register(engine_,
                                        scenes::GameplayConfig::Load(GameServices::ConfigFolder()));
    }
    ~PlayScene() {
        std::vector<eng::Ref<eng::GameObject>> roots;
        for (eng::GameObject* object : engine_.scene().objects()) {
            if (object->transform().parent() == nullptr) {
                roots.emplace_back(object);
            }
        }
        for (const auto& root : roots) {
            if (root && !root->isDestroying()) {
                engine_.scene().DestroyImmediate(*root);
            }
        }
    }
    PlayScene(const PlayScene&) = delete;
    PlayScene& operator=(const PlayScene&) = delete;

    fs::path screenshot() const { return folder_.path() / "screenshot.png"; }

    // Into play, then knives thrown back to back until one meets another; `beforeEachThrow`
    // runs before every tap. False when no throw failed.
    template <class Check>
    bool ThrowUntilOneFails(Check beforeEachThrow) {
        if (!engine_.LoadScene(scenes::GameplayScene::kName)) {
            return false;
        }
        engine_.RunFrames(3);
        if (GameManager::Instance() == nullptr) {
            return false;
        }
        GameManager::Instance()->PlayingGame();
        engine_.RunFrames(60);
        for (int throws = 0; throws < 40 && !fs::exists(screenshot()); ++throws) {
            beforeEachThrow();
            input_.QueueTap(eng::Vec2{540.0f, 760.0f});
            engine_.RunFrames(6);
        }
        engine_.RunFrames(2);
        return fs::exists(screenshot());
    }

private:
    test::TempDir folder_;
    eng::Preferences prefs_;
    eng::RecordingAudioBackend audio_;
    Tessaro::PersistentDataFolder data_;
    eng::Engine engine_{std::make_unique<eng::FixedStepClock>()};
    eng::LocalClock localClock_;
    eng::PhysicsWorld physics_;
    eng::Input input_;
    eng::RenderSystem render_;
    eng::UiSystem ui_;
    eng::FxSystem fx_;
};

TEST(LazyPictureTest, AFailedThrowsScreenshotIsTheOneEveryPictureDecodedAtStartWouldGive) {
    eng::RecordingRenderer lazy;
    std::vector<char> lazyPicture;
    {
        PlayScene scene(lazy);
        bool decodedBeforeTheFailure = false;
        ASSERT_TRUE(scene.ThrowUntilOneFails(
            [&] { decodedBeforeTheFailure |= lazy.decodedPictureCount() > 0; }));
        EXPECT_FALSE(decodedBeforeTheFailure) << "pictures were decoded with no capture asked for";
        EXPECT_GT(lazy.decodedPictureCount(), 0u);
        lazyPicture = Bytes(scene.screenshot());
    }
    eng::RecordingRenderer inner;
    DecodeAtOnce eager(inner);
    PlayScene scene(eager);
    ASSERT_TRUE(scene.ThrowUntilOneFails([] {}));
    const std::vector<char> eagerPicture = Bytes(scene.screenshot());
    ASSERT_FALSE(eagerPicture.empty());
    EXPECT_TRUE(lazyPicture == eagerPicture) << "the screenshots differ (" << lazyPicture.size()
                                             << " and " << eagerPicture.size() << " bytes)";
}

// The app's own headless services with the shipped bot through two levels and the load of the
// third, nobody asking for a picture: not one picture file is read past its header.
TEST(LazyPictureTest, TheBotsHeadlessRunDecodesNoPicture) {
    test::TempDir folder;
    GameServices services(AppMode::Headless, folder.path());
    std::vector<std::string> errors;
    ASSERT_TRUE(services.RegisterGameScenes(errors)) << (errors.empty() ? "" : errors.front());
    eng::Engine& engine = services.engine();
    ASSERT_TRUE(engine.LoadScene(scenes::GameplayScene::kName));
    std::ostringstream lines;
    AutoplayOptions options;
    options.levels = 2;
    Autoplay bot(services, lines, options);
    for (int frame = 0; frame < 60 * 120 && !bot.done(); ++frame) {
        bot.BeforeFrame();
        engine.Frame();
    }
    ASSERT_TRUE(bot.done()) << lines.str();
    const auto* renderer = dynamic_cast<eng::RecordingRenderer*>(&services.renderer());
    ASSERT_NE(renderer, nullptr);
    EXPECT_GT(renderer->frameCount(), 0u);
    EXPECT_EQ(renderer->decodedPictureCount(), 0u);
}

}  // namespace
}  // namespace rimblade
