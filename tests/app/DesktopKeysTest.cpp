// The desktop's keys through the headless runner's `key` command, on the game's own play scene
// from the shipped content: Space and Enter throw as a tap on the play field does, and Escape is
// the phone's back key on every screen that has one.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "tests/app/AppTestSupport.h"

namespace rimblade {
namespace {

// Into the first level, its first knife in the throw position.
constexpr const char* kIntoPlay =
    "until_clickable playBtn 5\nclick playBtn\nuntil Playing 5\nwait_s 1.2\n";

class DesktopKeys : public ::testing::Test {
protected:
    void StartGame() {
        services_ = std::make_unique<GameServices>(AppMode::Headless, dir_.path());
        runner_ = std::make_unique<ScriptRunner>(services_->engine(), *services_, out_,
                                                 &services_->prefs(), &services_->localClock());
        std::vector<std::string> errors;
        ASSERT_TRUE(services_->RegisterGameScenes(errors)) << errors.front();
        ASSERT_TRUE(services_->engine().LoadScene("Gameplay"));
    }
    void Run(const std::string& script) {
        std::istringstream in(script);
        runner_->RunScript(in);
    }
    nlohmann::json State() {
        Run("state\n");
        return test::LastJson(out_.str(), "state: ").value_or(nlohmann::json::object());
    }
    bool Shown(const char* name) {
        const eng::GameObject* object = services_->engine().scene().Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    bool Quit() const { return out_.str().find("end: the game quit") != std::string::npos; }

    test::TempDir dir_;
    std::ostringstream out_;
    std::unique_ptr<GameServices> services_;
    std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(DesktopKeys, SpaceAndEnterThrowOnlyWhereATapOnThePlayFieldWould) {
    struct Case {
        const char* name;
        const char* before;  // where the keys are pressed
        const char* keys;
        int thrown;
        const char* state;  // the game state afterwards
    };
    const Case cases[] = {
        {"Space in play", kIntoPlay, "key Space\n", 1, "Playing"},
        {"Return in play", kIntoPlay, "key Return\n", 1, "Playing"},
        {"the keypad's Enter in play", kIntoPlay, "key Keypad Enter\n", 1, "Playing"},
        // The second press comes while the thrown knife has touch off.
        {"a press while touch is off", kIntoPlay, "key Space\nkey Space\n", 1, "Playing"},
        // On the title form play starts only from the Play button.
        {"Space on the title form", "until_clickable playBtn 5\n", "key Space\n", 0, "Prepare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        out_.str("");
        StartGame();
        Run(c.before);
        const int before = State()["knifeCount"].get<int>();
        Run(std::string(c.keys) + "wait_s 0.3\n");
        const nlohmann::json after = State();
        EXPECT_EQ(before - after["knifeCount"].get<int>(), c.thrown);
        EXPECT_EQ(after["gameState"], c.state);
        EXPECT_EQ(runner_->failures(), 0) << out_.str();
    }
}

// A throw key taps the play field, never a button: where buttons cover every place a player
// would tap (a full-screen advert), it does nothing at all.
TEST_F(DesktopKeys, AThrowKeyNeverPressesAButton) {
    StartGame();
    Run("until_clickable playBtn 5\n");
    eng::Scene& scene = services_->engine().scene();
    eng::GameObject* canvas = scene.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    eng::GameObject& cover = scene.CreateObject("Cover", canvas);
    cover.transform().SetPosition(eng::Vec2{540.0f, 960.0f});
    cover.AddComponent<eng::UiRect>(eng::Vec2{1080.0f, 1920.0f});
    int clicks = 0;
    cover.AddComponent<eng::Button>().onClick.Add([&clicks] { ++clicks; });
    EXPECT_EQ(services_->FieldTapPoint(), std::nullopt);
    Run("key Space\nkey Return\nwait 2\n");
    EXPECT_EQ(clicks, 0);
    Run("tap\nwait 1\n");  // a tap still lands on it, as a finger would
    EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopKeys, EscapeIsTheBackKeyOfEveryScreen) {
    struct Case {
        const char* name;
        const char* script;
        const char* state;  // the game state afterwards ("" once the game has quit)
        bool quit;
        bool hint;  // "Press Esc again to quit" on the screen
    };
    const Case cases[] = {
        {"the settings column closes",
         "until_clickable SettingBtn 5\nclick SettingBtn\nuntil_clickable soundOnBtn 2\n"
         "key Escape\nuntil_clickable SettingBtn 2\n",
         "Prepare", false, false},
        {"the revive offer is skipped",
         "key O\nuntil Revive 2\nuntil_clickable SkipBtn 3\nkey Escape\nwait 2\n", "GameOver",
         false, false},
        {"one press on the title form asks", "until_clickable playBtn 5\nkey Escape\nwait 2\n",
         "Prepare", false, true},
        {"a second press within two seconds quits",
         "until_clickable playBtn 5\nkey Escape\nwait_s 1.5\nkey Escape\n", "", true, false},
        {"a second press after two seconds asks again",
         "until_clickable playBtn 5\nkey Escape\nwait_s 2.5\nkey Escape\nwait 2\n", "Prepare",
         false, true},
        {"play goes on", "key Escape\nwait 2\nkey Escape\nwait 2\n", "Playing", false, false},
        {"the shop goes back to the play scene",
         "until_clickable CharacterBtn 5\nclick CharacterBtn\nuntil_scene Character 3\n"
         "key Escape\nuntil_scene Gameplay 1\nwait 2\n",
         "Prepare", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        out_.str("");
        StartGame();
        const bool inPlay =
            std::string(c.state) == "Playing" || std::string(c.script).starts_with("key O");
        Run(std::string(inPlay ? kIntoPlay : "") + c.script);
        EXPECT_EQ(runner_->failures(), 0) << out_.str();
        EXPECT_EQ(Quit(), c.quit) << out_.str();
        if (!c.quit) {
            EXPECT_EQ(State()["gameState"], c.state);
            EXPECT_EQ(Shown("quitHintTxt"), c.hint);
        }
    }
}

}  // namespace
}  // namespace rimblade
