// The headless services under the runner, on a small scene of their own: input reaches the
// game's view of the player through the real input service, a screenshot is a real PNG of the
// frame, and the preference store's complaints reach the printed log.

#include "app/GameServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/ScriptRunner.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "src/game/PlayerInput.h"
#include "tests/app/AppTestSupport.h"

namespace rimblade {
namespace {

using test::LinesWith;

// Logs what the game would see of the player each frame.
class InputProbe : public eng::Cloneable<InputProbe> {
public:
    void Update() override {
        const auto* input = engine().Services().Get<PlayerInput>();
        if (input == nullptr) {
            engine().log().Log("no player input");
            return;
        }
        if (input->GetPointerDown()) {
            engine().log().Log("pointer down");
        }
        if (input->GetKeyDown("Escape")) {
            engine().log().Log("escape");
        }
    }
};

class GameServicesTest : public ::testing::Test {
protected:
    void Start() {
        services_ = std::make_unique<GameServices>(AppMode::Headless, dir_.path());
        eng::Engine& engine = services_->engine();
        engine.RegisterScene("Test", [](eng::Scene& scene) {
            scene.CreateObject("Probe").AddComponent<InputProbe>();
        });
        engine.LoadScene("Test");
        runner_ = std::make_unique<ScriptRunner>(engine, *services_, out_, &services_->prefs(),
                                                 &services_->localClock());
        runner_->ForwardLog();
    }
    void Run(const std::string& script) {
        std::istringstream in(script);
        runner_->RunScript(in);
    }

    test::TempDir dir_;
    std::ostringstream out_;
    std::unique_ptr<GameServices> services_;
    std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(GameServicesTest, TapsAndKeysReachTheGameThroughTheInputService) {
    Start();
    Run("wait 1\ntap\nwait 1\nkey Escape\n");
    const std::vector<std::string> expected = {"pointer down", "escape"};
    EXPECT_EQ(LinesWith(out_.str(), "log: "), expected);
    EXPECT_EQ(runner_->failures(), 0);
}

TEST_F(GameServicesTest, ScreenshotWritesAPngOfTheNextFrame) {
    Start();
    const auto picture = dir_.path() / "shot.png";
    Run("wait 1\nscreenshot " + picture.string() + "\n");
    EXPECT_EQ(runner_->failures(), 0) << out_.str();
    std::ifstream file(picture, std::ios::binary);
    ASSERT_TRUE(file);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    Run("screenshot " + (dir_.path() / "no such folder" / "x.png").string() + "\n");
    EXPECT_EQ(runner_->failures(), 1);
}

TEST_F(GameServicesTest, ABadPreferenceFileIsReportedInTheLogAndTheGameStartsFresh) {
    std::ofstream(dir_.path() / "prefs.json") << "{\"MORVANT_COINS\": 12";  // cut short
    Start();
    Run("wait 1\nprefs\n");
    const auto logs = LinesWith(out_.str(), "log: ");
    ASSERT_EQ(logs.size(), 1u) << out_.str();
    EXPECT_NE(logs[0].find("prefs.json"), std::string::npos) << logs[0];
    EXPECT_EQ(test::LastJson(out_.str(), "prefs: "), nlohmann::json::object());
}

TEST_F(GameServicesTest, TheServicesTheGameLooksForAreRegistered) {
    Start();
    eng::ServiceRegistry& services = services_->engine().Services();
    EXPECT_EQ(services.Get<eng::Preferences>(), &services_->prefs());
    EXPECT_EQ(services.Get<eng::LocalClock>(), &services_->localClock());
    EXPECT_NE(services.Get<PlayerInput>(), nullptr);
    // The headless wall clock moves with game time.
    const auto before = services_->localClock().Now();
    Run("wait_s 2\n");
    EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(services_->localClock().Now() - before),
              std::chrono::milliseconds(2000));
}

}  // namespace
}  // namespace rimblade
