// The script runner's commands against a small scene of its own, with a stand-in for the game:
// frames and waits, the until commands and their limits, clicks and why they fail, the snapshot
// lines and the order of the output.

#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/clock/LocalClock.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "tests/app/AppTestSupport.h"

namespace rimblade {
namespace {

using test::LastJson;
using test::LinesWith;

// Plays the game's part: a state name the test sets, buttons by object name, queued input.
class FakeHost final : public RunnerHost {
public:
    // Downs and ups go into one list, so a test can check their order as well as their number.
    struct Press {
        bool down;
        eng::Vec2 point;
    };

    void QueuePointerDown(eng::Vec2 canvas) override { presses.push_back({true, canvas}); }
    void QueuePointerUp(eng::Vec2 canvas) override { presses.push_back({false, canvas}); }
    // Two key names are known. For any other the false result is what the runner turns into its
    // "no key is named" error.
    bool QueueKeyDown(std::string_view keyName) override {
        if (keyName != "Escape" && keyName != "O") {
            return false;
        }
        keys.emplace_back(keyName);
        return true;
    }
    // An object without an entry gets a default ButtonReach, which the runner reports as having no
    // button. The lookup is by name, so both Twin objects share one entry.
    ButtonReach ReachButton(eng::GameObject& object) override {
        const auto found = buttons.find(object.name());
        return found == buttons.end() ? ButtonReach{} : found->second;
    }
    eng::Vec2 FreeTapPoint() override { return {540.0f, 700.0f}; }
    std::optional<std::string> GameStateName() override { return gameState; }
    // Adds coins only while a game state is set. Without one the runner itself has to supply the
    // field as null, which the state line test relies on.
    void AddGameFields(nlohmann::ordered_json& state) override {
        if (gameState) {
            state["coins"] = 300;
        }
    }
    // An accepted request only stores the capture; done is not called here. A test decides whether
    // it ever completes, by running pendingCapture or leaving it.
    bool RequestScreenshot(const std::string& path, CaptureDoneFn done,
                           std::string& reason) override {
        if (path.empty()) {
            reason = "no path";
            return false;
        }
        // Captures copies of done and path, since both parameters are gone by the time the capture
        // is run.
        pendingCapture = [done, path] { done(true, path); };
        return true;
    }

    // Empty stands for no game in the scene; the runner then prints the state as null, or as
    // "none" in an error.
    std::optional<std::string> gameState;
    std::map<std::string, ButtonReach> buttons;
    std::vector<Press> presses;
    std::vector<std::string> keys;
    std::function<void()> pendingCapture;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    // The Test scene has one object for each outcome of a click: a button that works, a name used
    // twice, an object without a button and an inactive one.
    ScriptRunnerTest() {
        engine_.RegisterScene("Test", [](eng::Scene& scene) {
            scene.CreateObject("PlayBtn");
            scene.CreateObject("Twin");
            scene.CreateObject("Twin");
            scene.CreateObject("Label");
            scene.CreateObject("Hidden").SetActive(false);
        });
        engine_.RegisterScene("Other", [](eng::Scene& scene) { scene.CreateObject("Other"); });
        engine_.LoadScene("Test");
        host_.buttons["PlayBtn"] = {true, {540.0f, 400.0f}, {}};
        host_.buttons["Twin"] = {true, {100.0f, 100.0f}, {}};
        // The third value becomes blockedBy: a text there makes the button unpressable and is
        // quoted in the error, while an empty one means it can be pressed.
        host_.buttons["Hidden"] = {true, {10.0f, 10.0f}, "inactive in the hierarchy"};
        // Without this the engine's log lines would not be expected in out_, where the log test
        // checks their order among the other output.
        runner_.ForwardLog();
    }

    // Each call reads a new stream, so line numbers in errors start at 1 again. Frames, failures
    // and the text in out_ carry on from earlier calls in the same test.
    void Run(const std::string& script) {
        std::istringstream in(script);
        runner_.RunScript(in);
    }
    std::vector<std::string> Errors() const { return LinesWith(out_.str(), "error: "); }
    std::int64_t Frames() const { return engine_.time().frameCount(); }

    // The order of these members matters: prefs_ is built from the folder in dir_, and runner_ is
    // given the engine, host, stream, preferences and clock, so it comes last and is destroyed
    // first.
    test::TempDir dir_;
    eng::Engine engine_;
    FakeHost host_;
    eng::Preferences prefs_{dir_.path(), [](std::string_view) {}};
    // The source stands still at 1000 s, so a change in the reading can only come from the clock
    // and zone commands.
    eng::LocalClock clock_{[] { return eng::LocalClock::Instant{std::chrono::seconds(1000)}; }};
    std::ostringstream out_;
    ScriptRunner runner_{engine_, host_, out_, &prefs_, &clock_};
};

TEST_F(ScriptRunnerTest, WaitsRunFramesAndGameSeconds) {
    Run("wait 5\nwait_s 1\nwait 0\n");
    // A game second is 60 frames here, so the script runs 5 + 60 + 0 = 65.
    EXPECT_EQ(Frames(), 65);
    EXPECT_EQ(runner_.failures(), 0);
    EXPECT_EQ(engine_.activeSceneName(), "Test");
}

TEST_F(ScriptRunnerTest, UntilStopsAtTheConditionOrFailsAtItsLimit) {
    engine_.Invoke(1.0, [this] { host_.gameState = "Playing"; });
    Run("until Playing 2\n");
    EXPECT_EQ(runner_.failures(), 0);
    const auto reached = Frames();
    // The range leaves room for the frame in which the delayed call fires and the one in which the
    // runner notices it.
    EXPECT_GE(reached, 60);
    EXPECT_LE(reached, 62);
    Run("until Playing\n");  // already there: no frame
    EXPECT_EQ(Frames(), reached);

    Run("\n# waiting for what never comes\nuntil GameOver 0.5\n");
    EXPECT_EQ(Frames(), reached + 30);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "line 3: until GameOver: not reached within 0.5 s (game state Playing)");
}

TEST_F(ScriptRunnerTest, UntilSceneAndLoadsFollowSceneLoads) {
    engine_.Invoke(0.5, [this] { engine_.LoadScene("Other"); });
    // Loading Test is load 1 and loading Other is load 2, so until_loads 3 must run out of time.
    // An unknown scene name gets its own error instead of a timeout.
    Run("until_loads 1 1\nuntil_scene Other 2\nstate\nuntil_loads 3 0.25\nuntil_scene Nowhere\n");
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "line 4: until_loads 3: not reached within 0.25 s (2 loads)");
    EXPECT_EQ(errors[1], "line 5: until_scene: no scene is named 'Nowhere'");
    const auto state = LastJson(out_.str(), "state: ");
    ASSERT_TRUE(state);
    EXPECT_EQ((*state)["scene"], "Other");
    EXPECT_EQ((*state)["loads"], 2);
}

TEST_F(ScriptRunnerTest, ClickPressesAndReleasesAtTheButtonCentreInOneFrame) {
    Run("wait 1\nclick PlayBtn\n");
    ASSERT_EQ(host_.presses.size(), 2u);
    EXPECT_TRUE(host_.presses[0].down);
    EXPECT_FALSE(host_.presses[1].down);
    EXPECT_EQ(host_.presses[0].point, eng::Vec2(540.0f, 400.0f));
    EXPECT_EQ(host_.presses[1].point, eng::Vec2(540.0f, 400.0f));
    // One frame for the wait and one for the whole click, so down and up are queued for the same
    // frame. The tap and the key below take one frame each, which makes 4.
    EXPECT_EQ(Frames(), 2);
    Run("tap\nkey Escape\n");
    ASSERT_EQ(host_.presses.size(), 4u);
    EXPECT_EQ(host_.presses[2].point, eng::Vec2(540.0f, 700.0f));
    EXPECT_EQ(host_.keys, std::vector<std::string>{"Escape"});
    EXPECT_EQ(Frames(), 4);
    EXPECT_EQ(runner_.failures(), 0);
}

TEST_F(ScriptRunnerTest, ClickThatCannotReachItsButtonIsAnErrorAndPressesNothing) {
    Run("wait 1\nclick Nobody\nclick Twin\nclick Label\nclick Hidden\nclick playbtn\nkey F13\n");
    const std::vector<std::string> expected = {
        "line 2: click: no object named 'Nobody'",
        "line 3: click: 2 objects are named 'Twin'",
        "line 4: click: 'Label' has no button",
        "line 5: click: 'Hidden' cannot be pressed: inactive in the hierarchy",
        "line 6: click: no object named 'playbtn'",
        "line 7: key: no key is named 'F13'",
    };
    EXPECT_EQ(Errors(), expected);
    EXPECT_TRUE(host_.presses.empty());
    // Only the wait ran a frame. A failed command uses none and does not stop the script, so all
    // six errors appear.
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(runner_.failures(), 6);
}

TEST_F(ScriptRunnerTest, ClickFindsObjectsThatSurviveSceneLoads) {
    engine_.RunFrames(1);
    engine_.scene().DontDestroyOnLoad(engine_.scene().CreateObject("Keeper"));
    // PlayBtn keeps its entry in this map after its scene is gone, so the error below shows that
    // the runner looks for the object first and does not rely on the host's answer.
    host_.buttons["Keeper"] = {true, {5.0f, 6.0f}, {}};
    engine_.LoadScene("Other");
    Run("wait 1\nclick Keeper\nclick PlayBtn\n");
    EXPECT_EQ(Errors(), std::vector<std::string>{"line 3: click: no object named 'PlayBtn'"});
    ASSERT_EQ(host_.presses.size(), 2u);
    EXPECT_EQ(host_.presses[0].point, eng::Vec2(5.0f, 6.0f));
}

TEST_F(ScriptRunnerTest, UntilClickableWaitsForTheButtonAndReportsWhyNot) {
    host_.buttons["PlayBtn"].blockedBy = "covered by 'Fade'";
    // Clears the obstacle halfway through the 1 s limit, so the first command succeeds only if the
    // button is checked again as frames pass.
    engine_.Invoke(0.5, [this] { host_.buttons["PlayBtn"].blockedBy.clear(); });
    Run("until_clickable PlayBtn 1\nuntil_clickable Label 0.1\n");
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "line 2: until_clickable Label: not reached within 0.1 s ('Label' "
                            "has no button)"});
    EXPECT_TRUE(host_.presses.empty());
}

TEST_F(ScriptRunnerTest, StateLineHasEveryFieldEvenWithoutAGame) {
    Run("wait 2\nstate\n");
    auto state = LastJson(out_.str(), "state: ");
    ASSERT_TRUE(state);
    // The keys must be present even with no game, holding null, so a reader of the line need not
    // test for missing fields.
    for (const char* key : {"scene", "loads", "gameState", "currentState", "highestState", "coins",
                            "knifeCount", "isBoss", "isRevived", "disableTouch"}) {
        EXPECT_TRUE(state->contains(key)) << key;
    }
    EXPECT_EQ((*state)["scene"], "Test");
    EXPECT_EQ((*state)["loads"], 1);
    EXPECT_TRUE((*state)["gameState"].is_null());
    EXPECT_TRUE((*state)["coins"].is_null());

    host_.gameState = "Prepare";
    Run("state\n");
    state = LastJson(out_.str(), "state: ");
    EXPECT_EQ((*state)["gameState"], "Prepare");
    EXPECT_EQ((*state)["coins"], 300);
}

TEST_F(ScriptRunnerTest, PrefsLineHoldsTheWholeStoreWithItsTypes) {
    Run("prefs\n");
    EXPECT_EQ(LastJson(out_.str(), "prefs: "), nlohmann::json::object());
    prefs_.SetInt("MORVANT_COINS", 300);
    prefs_.SetString("Tessaro_DAILY_REWARD_TIME", "-8584996379854775808");
    // The quotes and the line break must come out escaped, or this value would split the snapshot
    // over two lines.
    prefs_.SetString("say", "\"quoted\"\nline");
    Run("prefs\n");
    const nlohmann::json expected = {{"MORVANT_COINS", 300},
                                     {"Tessaro_DAILY_REWARD_TIME", "-8584996379854775808"},
                                     {"say", "\"quoted\"\nline"}};
    EXPECT_EQ(LastJson(out_.str(), "prefs: "), expected);
    // One line per snapshot, whatever the values hold.
    EXPECT_EQ(LinesWith(out_.str(), "prefs: ").size(), 2u);
}

TEST_F(ScriptRunnerTest, LogLinesComeOutInOrderWithTheCommandsOutput) {
    // A delay of 0 runs the call in the next frame, so each message is logged during the wait that
    // follows it.
    engine_.Invoke(0.0, [this] { engine_.log().Log("first"); });
    Run("wait 1\nstate\n");
    engine_.Invoke(0.0, [this] { engine_.log().Log("second"); });
    Run("wait 1\nbogus\n");
    const auto lines = test::Lines(out_.str());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "log: first");
    EXPECT_TRUE(lines[1].starts_with("state: {"));
    EXPECT_EQ(lines[2], "log: second");
    EXPECT_EQ(lines[3], "error: line 2: unknown command 'bogus'");
}

TEST_F(ScriptRunnerTest, ClockAndZoneMoveTheWallClock) {
    Run("clock 3600\nclock -0.5\nzone -3.5\n");
    // The moves add up to 1000 + 3600 - 0.5 = 4599.5, and whole seconds are rounded down to 4599,
    // hence the -1.
    EXPECT_EQ(clock_.NowEpochSeconds(), 1000 + 3600 - 1);
    EXPECT_EQ(clock_.ZoneOffsetNow(), std::chrono::seconds(-3 * 3600 - 1800));
    EXPECT_EQ(Frames(), 0);
}

TEST_F(ScriptRunnerTest, ScreenshotWaitsForTheRenderedFrame) {
    runner_.SetBeforeFrame([this] {
        if (host_.pendingCapture) {
            // Empties the slot before calling, so a capture completes once and is not repeated in
            // later frames.
            std::exchange(host_.pendingCapture, nullptr)();
        }
    });
    Run("screenshot shot.png\n");
    EXPECT_EQ(runner_.failures(), 0);
    EXPECT_EQ(Frames(), 1);
    host_.pendingCapture = nullptr;
    // With no callback nothing completes the second capture, so the command has to give up with an
    // error of its own.
    runner_.SetBeforeFrame({});
    Run("screenshot never.png\n");
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"line 1: screenshot never.png: no frame was rendered"});
}

TEST_F(ScriptRunnerTest, QuitAndTheTimeLimitEndTheRun) {
    runner_.SetMaxSeconds(0.5);
    Run("wait 100\nstate\n");
    // The limit of 0.5 s is 30 frames, so the wait is cut off well before its 100.
    EXPECT_EQ(Frames(), 30);
    EXPECT_TRUE(runner_.finished());
    EXPECT_EQ(LinesWith(out_.str(), "end: "),
              std::vector<std::string>{"reached the time limit of 0.5 s of game time"});
    EXPECT_TRUE(LinesWith(out_.str(), "state: ").empty());  // nothing runs after the end
}

TEST_F(ScriptRunnerTest, QuitEndsTheScript) {
    Run("wait 1\nquit\nwait 10\n");
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(runner_.failures(), 0);
    EXPECT_EQ(LinesWith(out_.str(), "end: "), std::vector<std::string>{"quit"});
}

TEST_F(ScriptRunnerTest, UntilCutShortByTheEndOfTheRunFails) {
    // The run's limit falls before the until's default one, so the error names the end of the run
    // and not a timeout.
    runner_.SetMaxSeconds(0.25);
    Run("until Playing\n");
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "line 1: until Playing: the run ended first (game state none)"});
}

}  // namespace
}  // namespace rimblade
