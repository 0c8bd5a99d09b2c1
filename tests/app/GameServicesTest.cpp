// The headless services under the runner, on a small scene of their own: input reaches the
// game's view of the player through the real input service, a screenshot is a real PNG of the
// frame, and the preference store's complaints reach the printed log.

#include "app/GameServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/ScriptRunner.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "platform/headless/RecordingAudioBackend.h"
#include "platform/headless/RecordingRenderer.h"
#include "src/audio/SoundLoader.h"
#include "src/game/GameManager.h"
#include "src/ui/UrlOpener.h"
#include "tests/app/AppTestSupport.h"

namespace rimblade {
namespace {

using test::LinesWith;

// Logs what the game would see of the player each frame.
class InputProbe : public eng::Cloneable<InputProbe> {
public:
    // Each press or key is written to the engine log, and a frame without input writes nothing.
    // The tests can therefore compare the whole list of log lines, and a missing input service
    // shows up as an extra line instead of a null dereference.
    void Update() override {
        const auto* input = engine().Services().Get<eng::Input>();
        if (input == nullptr) {
            engine().log().Log("no input");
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

// A button under the canvas at a canvas point; its clicks are logged.
eng::Button& AddButton(eng::Scene& scene, eng::GameObject& canvas, const char* name, eng::Vec2 at) {
    eng::GameObject& object = scene.CreateObject(name, &canvas);
    object.transform().SetPosition(at);
    object.AddComponent<eng::UiRect>(eng::Vec2{200.0f, 100.0f});
    eng::Button& button = object.AddComponent<eng::Button>();
    eng::Engine& engine = scene.engine();
    // The line is built here and captured by value, because the click comes long after this
    // function has returned. The engine is captured by reference and has to outlive the button.
    const std::string line = std::string("clicked ") + name;
    button.onClick.Add([&engine, line] { engine.log().Log(line); });
    return button;
}

// A canvas of buttons: one that can be pressed, one greyed, one off the left edge, one under a
// blocking panel, one hidden.
void BuildButtons(eng::Scene& scene) {
    scene.CreateObject("Probe").AddComponent<InputProbe>();
    eng::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    AddButton(scene, canvas, "PlayBtn", {540.0f, 400.0f});
    AddButton(scene, canvas, "Greyed", {540.0f, 700.0f}).interactable = false;
    // With the centre at x = -67 and a width of 200, the button still reaches to about x = 33. A
    // strip of it is on the canvas, yet a click is refused because the centre is what counts.
    AddButton(scene, canvas, "OffLeft", {-67.0f, 400.0f});
    AddButton(scene, canvas, "Under", {540.0f, 1200.0f});
    AddButton(scene, canvas, "Hidden", {540.0f, 1600.0f}).gameObject().SetActive(false);
    // The panel has no button of its own; being a raycast target is what makes it block. Its 300
    // units of height around y = 1200 span 1050 to 1350, which covers Under (1150 to 1250) and
    // leaves Greyed at 700 and Hidden at 1600 free.
    eng::GameObject& panel = scene.CreateObject("Panel", &canvas);
    panel.transform().SetPosition(eng::Vec2{540.0f, 1200.0f});
    panel.AddComponent<eng::UiRect>(eng::Vec2{1080.0f, 300.0f});
    panel.AddComponent<eng::Image>().raycastTarget = true;
}

// There is no SetUp: a test calls Start or StartGame itself, and until then both pointers are
// null. This lets a test put files into the data folder before the services are made.
class GameServicesTest : public ::testing::Test {
protected:
    // The order matters: the runner is built from the engine and the services, so they come first.
    // Log lines appear in out_ with the prefix "log: " once ForwardLog has been called.
    void Start() {
        services_ = std::make_unique<GameServices>(AppMode::Headless, dir_.path());
        eng::Engine& engine = services_->engine();
        engine.RegisterScene("Test", BuildButtons);
        engine.LoadScene("Test");
        runner_ = std::make_unique<ScriptRunner>(engine, *services_, out_, &services_->prefs(),
                                                 &services_->localClock());
        runner_->ForwardLog();
    }
    // The game's own play scene from the shipped content, in place of the test scene.
    void StartGame() {
        // The runner from Start stays in use, since it is tied to the engine and not to a scene. A
        // failed ASSERT here leaves this helper but not the test that called it.
        Start();
        std::vector<std::string> errors;
        ASSERT_TRUE(services_->RegisterGameScenes(errors)) << errors.front();
        ASSERT_TRUE(services_->engine().LoadScene("Gameplay"));
    }
    // The cast is to a reference, so a backend of another type throws std::bad_cast instead of
    // giving null.
    eng::RecordingAudioBackend& audio() {
        return dynamic_cast<eng::RecordingAudioBackend&>(services_->audio());
    }
    // The output is never cleared between calls, so a check after several scripts sees the lines
    // of all of them.
    void Run(const std::string& script) {
        std::istringstream in(script);
        runner_->RunScript(in);
    }

    // Members are destroyed from the last to the first: the runner goes before the services and
    // the stream it was given, and the temporary folder goes last. Keep this order when adding
    // members.
    test::TempDir dir_;
    std::ostringstream out_;
    std::unique_ptr<GameServices> services_;
    std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(GameServicesTest, TapsAndKeysReachTheGameThroughTheInputService) {
    Start();
    Run("wait 1\ntap\nwait 1\nkey Escape\nkey NoSuchKey\n");
    const std::vector<std::string> expected = {"pointer down", "escape"};
    EXPECT_EQ(LinesWith(out_.str(), "log: "), expected);
    EXPECT_EQ(LinesWith(out_.str(), "error: "),
              std::vector<std::string>{"line 5: key: no key is named 'NoSuchKey'"});
}

TEST_F(GameServicesTest, ClickPressesTheButtonAndTheGameDoesNotSeeThePress) {
    Start();
    // InputProbe would log "pointer down" if the press reached the game, so a list holding nothing
    // but the click proves that the button took it. The last step checks that the button can be
    // pressed again straight afterwards.
    Run("wait 1\nclick PlayBtn\nuntil_clickable PlayBtn 0.1\n");
    EXPECT_EQ(LinesWith(out_.str(), "log: "), std::vector<std::string>{"clicked PlayBtn"});
    EXPECT_EQ(runner_->failures(), 0) << out_.str();
}

TEST_F(GameServicesTest, ClickThatAFingerCouldNotMakeIsAnError) {
    Start();
    Run("wait 1\nclick Greyed\nclick OffLeft\nclick Under\nclick Hidden\nclick Canvas\n");
    const std::vector<std::string> expected = {
        "line 2: click: 'Greyed' cannot be pressed: not interactable",
        "line 3: click: 'OffLeft' cannot be pressed: centre off the visible canvas",
        "line 4: click: 'Under' cannot be pressed: covered by 'Panel'",
        "line 5: click: 'Hidden' cannot be pressed: not active in the hierarchy",
        "line 6: click: 'Canvas' has no button",
    };
    EXPECT_EQ(LinesWith(out_.str(), "error: "), expected);
    EXPECT_TRUE(LinesWith(out_.str(), "log: ").empty()) << out_.str();  // nothing pressed
}

TEST_F(GameServicesTest, ATapLandsWhereNoButtonIs) {
    Start();
    eng::Engine& engine = services_->engine();
    engine.RunFrames(1);
    // A button over the first places a tap would go.
    eng::GameObject* canvas = engine.scene().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // Centred on y = 760 and 400 high, the button covers 560 to 960 over the full width of 1080,
    // so moving the tap sideways would not get it clear. A tap that hit it would log "clicked
    // Wide".
    AddButton(engine.scene(), *canvas, "Wide", {540.0f, 760.0f}).GetComponent<eng::UiRect>()->size =
        {1080.0f, 400.0f};
    Run("tap\n");
    EXPECT_EQ(LinesWith(out_.str(), "log: "), std::vector<std::string>{"pointer down"});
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
    // A PNG file starts with one non-text byte followed by the letters PNG, so the comparison
    // skips the first byte.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // The folder does not exist, so the picture cannot be written. The failure count was 0 above,
    // and this step alone brings it to 1.
    Run("screenshot " + (dir_.path() / "no such folder" / "x.png").string() + "\n");
    EXPECT_EQ(runner_->failures(), 1);
}

TEST_F(GameServicesTest, ABadPreferenceFileIsReportedInTheLogAndTheGameStartsFresh) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Start makes the services. The closing brace is missing, which makes the whole file invalid
    // JSON: the 12 coins are not salvaged and the preferences print as an empty object.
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
    // Addresses are compared, not contents: the game has to find the very objects that the test
    // and the runner work on, or a change made through one would not be seen through the other.
    EXPECT_EQ(services.Get<eng::Preferences>(), &services_->prefs());
    EXPECT_EQ(services.Get<eng::ILocalClock>(), &services_->localClock());
    EXPECT_EQ(services.Get<eng::Input>(), &services_->input());
    EXPECT_NE(services.Get<eng::IAudioBackend>(), nullptr);
    // The headless wall clock moves with game time.
    const auto before = services_->localClock().Now();
    Run("wait_s 2\n");
    // The waiting is made up of frame steps that need not add up to exactly two seconds. Rounding
    // to whole milliseconds absorbs the remainder: 1999.7 ms counts as 2000.
    EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(services_->localClock().Now() - before),
              std::chrono::milliseconds(2000));
}

TEST_F(GameServicesTest, ThePlaySceneLoadsEverySoundOnceAndItsButtonsClick) {
    StartGame();
    Run("until_clickable playBtn 5\nclick playBtn\nuntil Playing 5\n");
    EXPECT_EQ(runner_->failures(), 0) << out_.str();
    // No sound missing: no line names a sound file or the audio backend (the ad networks log
    // lines of their own).
    for (const std::string& line : LinesWith(out_.str(), "log: ")) {
        EXPECT_EQ(line.find(".wav"), std::string::npos) << line;
        EXPECT_EQ(line.find("audio"), std::string::npos) << line;
    }
    std::vector<std::string> loaded;
    for (const auto& call : audio().CallsOf(eng::AudioCall::Kind::LoadClip)) {
        loaded.push_back(call.clip);
    }
    std::vector<std::string> named;
    for (const auto& sound : Tessaro::NamedSounds()) {
        named.emplace_back(sound.name);
    }
    // Comparing the full lists checks the order as well, and a sound loaded twice or left out
    // would fail here.
    EXPECT_EQ(loaded, named);
    std::vector<std::string> played;
    for (const auto& call : audio().CallsOf(eng::AudioCall::Kind::PlayOneShot)) {
        played.push_back(call.clip);
    }
    EXPECT_EQ(played, std::vector<std::string>{"button"});
    // A reload brings a copy of the sound manager that loads nothing.
    audio().ClearCalls();
    services_->engine().LoadScene("Gameplay");
    Run("wait 2\n");
    EXPECT_TRUE(audio().CallsOf(eng::AudioCall::Kind::LoadClip).empty());
}

// While the level is built behind the title form (one rim object a frame), the world draws
// neither the target nor anything placed on it: the title's first frame is the title alone.
TEST_F(GameServicesTest, NoFrameOfTheTitleFormShowsThePlayTargetBehindIt) {
    StartGame();
    eng::Engine& engine = services_->engine();
    const auto& renderer = dynamic_cast<const eng::RecordingRenderer&>(services_->renderer());
    // The rim fills up over several frames, so one look at the first frame would miss objects
    // added later. The sprites are gathered anew in each pass for the same reason.
    for (int frame = 1; frame <= 10; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        engine.Frame();
        const GameManager* game = GameManager::Instance();
        ASSERT_TRUE(game != nullptr && game->targetControl);
        // The comma makes the script run before the output is read. Since the output keeps
        // growing, LastJson picks the state printed in this pass.
        ASSERT_EQ(test::LastJson((Run("state\n"), out_.str()), "state: ").value()["screens"],
                  nlohmann::json{"title"});
        std::vector<const eng::Sprite*> onTarget;
        // A lambda cannot call itself by name, so it is handed to itself as the second argument.
        // It walks the target and everything below it, hidden objects included.
        const auto collect = [&onTarget](const eng::GameObject& object, const auto& self) -> void {
            if (const auto* look = object.GetComponent<eng::SpriteRenderer>()) {
                onTarget.push_back(&look->sprite);
            }
            for (const eng::Transform* child : object.transform().children()) {
                self(child->gameObject(), self);
            }
        };
        collect(game->targetControl->gameObject(), collect);
        // An empty frame would pass the loop below without checking anything.
        ASSERT_FALSE(renderer.lastFrame().Commands().empty()) << "the frame was drawn";
        for (const eng::DrawCommand& drawn : renderer.lastFrame().Commands()) {
            for (const eng::Sprite* sprite : onTarget) {
                // A draw command does not say which object it came from, so a match needs the same
                // texture and the same region. The layer is compared too, since the interface may
                // show the same picture.
                EXPECT_FALSE(drawn.layer == eng::DrawLayer::World &&
                             drawn.texture == sprite->texture && drawn.region == sprite->region)
                    << sprite->name << " drawn";
            }
        }
    }
}

TEST_F(GameServicesTest, TheHeadlessLinksAreRecordedAndLogged) {
    Start();
    services_->engine().Services().Get<UrlOpener>()->OpenURL("https://example.com/game");
    // The link is opened outside any script; the log is read after one more frame has run.
    Run("wait 1\n");
    EXPECT_EQ(LinesWith(out_.str(), "log: "),
              std::vector<std::string>{"open url: https://example.com/game"});
    EXPECT_EQ(&services_->urlOpener(), services_->engine().Services().Get<UrlOpener>());
}

}  // namespace
}  // namespace rimblade
